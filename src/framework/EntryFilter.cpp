/*
 * Holds an empty binding of the filter commands, so it connects nothing.
 */
#include "framework/EntryWindow.h"

void TEntryWindow::BindFilterCommands() {}

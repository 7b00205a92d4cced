/*
 * Holds an empty binding of the locate commands, so it connects nothing.
 */
#include "framework/EntryWindow.h"

void TEntryWindow::BindLocateCommands() {}

/*
 * Holds an empty binding of the tools commands, so it connects nothing.
 */
#include "framework/EntryWindow.h"

void TEntryWindow::BindToolsCommands() {}

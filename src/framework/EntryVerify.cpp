/*
 * Holds an empty binding of the verify commands, so it connects nothing.
 */
#include "framework/EntryWindow.h"

void TEntryWindow::BindVerifyCommands() {}

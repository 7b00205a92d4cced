/*
 * Holds an empty binding of the security commands, so it connects nothing.
 */
#include "framework/EntryWindow.h"

void TEntryWindow::BindSecurityCommands() {}

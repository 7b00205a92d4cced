/*
 * Holds an empty binding of the record commands, so it connects nothing.
 */
#include "framework/EntryWindow.h"

void TEntryWindow::BindRecordCommands() {}

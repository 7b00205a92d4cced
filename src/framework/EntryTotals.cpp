/*
 * Holds an empty binding of the totals commands, so it connects nothing.
 */
#include "framework/EntryWindow.h"

void TEntryWindow::BindTotalsCommands() {}

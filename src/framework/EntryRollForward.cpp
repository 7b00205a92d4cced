// File > Import > Roll Forward Prior Year... and Another Client's Returns...
#include "framework/EntryWindow.h"

void TEntryWindow::muMainFileImportRollForwardClick() {}
void TEntryWindow::muMainFileImportAnotherClientsReturnsClick() {}
void TEntryWindow::BindRollForwardCommands() {}

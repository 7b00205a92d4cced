// File > Export..., Print and Mail..., Backup... and Restore...
#include "framework/EntryWindow.h"

void TEntryWindow::muMainFileExportClick() {}
void TEntryWindow::muMainFilePrintandMailClick() {}
void TEntryWindow::muMainFileBackupClick() {}
void TEntryWindow::muMainFileRestoreClick() {}
void TEntryWindow::BindFileCommands() {}

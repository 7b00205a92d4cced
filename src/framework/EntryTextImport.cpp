// File > Import > ASCII Text File... and the Import submenu's enabling.
#include "framework/EntryWindow.h"

void TEntryWindow::muMainFileImportTextClick() {}
void TEntryWindow::muMainFileImportClick() {}
void TEntryWindow::BindTextImportCommands() {}

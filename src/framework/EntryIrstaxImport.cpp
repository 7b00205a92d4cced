// File > Import > IRSTAX File...: the payees of the client's payer blocks of a filing file.
#include "framework/EntryWindow.h"

void TEntryWindow::muMainFileImportIRSTAXClick() {}
void TEntryWindow::BindIrstaxImportCommands() {}

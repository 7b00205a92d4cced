#include "framework/EntryWindow.h"

void TEntryWindow::InstallDataRules() {}

// File > Control Report.
#include "framework/EntryWindow.h"

void TEntryWindow::muMainFilePrintControlClick() {}
void TEntryWindow::BindControlReportCommands() {}

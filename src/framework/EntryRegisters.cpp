// The register listing and its three exception reports.
#include "framework/EntryWindow.h"

void TEntryWindow::muMainFileMissingTINReportClick() {}
void TEntryWindow::muMainFileTINErrorReportClick() {}
void TEntryWindow::muMainFileCFSPExceptionReportClick() {}
void TEntryWindow::BindRegisterCommands() {}
void TEntryWindow::muMainFileRegisterListingClick(const QString&) {}

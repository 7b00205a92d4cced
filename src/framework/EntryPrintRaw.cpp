// The dot-matrix and PCL print runs of the entry windows.
#include "framework/EntryWindow.h"

void TEntryWindow::PrintDotMatrixRun() {}

void TEntryWindow::PrintLaserRun() {}

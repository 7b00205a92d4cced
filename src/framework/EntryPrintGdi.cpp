// The Windows-driver print run of the entry windows.
#include "framework/EntryWindow.h"

void TEntryWindow::PrintGdiRun() {}

#include "framework/EntryWindow.h"

void TEntryWindow::BindBNoticeCommands() {}

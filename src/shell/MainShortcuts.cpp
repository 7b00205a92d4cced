#include "shell/Main.h"

void TqlMain::CreateProgramShortcut(int, const QString&) {}
void TqlMain::DeleteProgramShortcut(int, const QString&) {}
void TqlMain::CreateUpdateShortcut(const QString&, const QString&) {}
void TqlMain::DeleteUpdateShortcut() {}

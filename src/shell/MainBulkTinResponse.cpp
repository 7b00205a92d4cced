// Opening a TIN-matching response file: the checks of every line, then the viewer.
#include "shell/Main.h"

void TqlMain::muMainModuleProcessBULKTINResponseClick(bool) {}

#include "shell/Main.h"

void TqlMain::CreateHelpMenu() {}

#include "shell/Main.h"

void TqlMain::CreateModuleMenu() {}

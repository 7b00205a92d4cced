#include "shell/Main.h"

void TqlMain::muMainModuleReallocateDatabaseClick() {}
void TqlMain::muMainHelpLocatePriorYearClick() {}
void TqlMain::muMainHelpAboutDBClick() {}

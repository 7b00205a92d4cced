// The filing agencies' sites: FIRE and SSA BSO in the built-in browser (or
// the default one), IRS e-Services in the default browser.
#include "shell/Main.h"

void TqlMain::muMainModuleIRSFIREClick(bool) {}

void TqlMain::muMainModuleSSABSOClick() {}

void TqlMain::muMainModuleIRSEServicesClick() {}

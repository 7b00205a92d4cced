// The TIN Matching submenu and its request-file commands.
#include "shell/Main.h"

#include <QMenu>

void TqlMain::CreateTINMatchingMenu(QMenu* tinMatching) { tinMatching->menuAction()->setEnabled(false); }

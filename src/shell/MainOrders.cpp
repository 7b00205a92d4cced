// The Outsourcing Services orders and the technical-support mail.
#include "shell/Main.h"

#include <QMenu>

void TqlMain::CreateServicesMenu(QMenu* services) { services->menuAction()->setEnabled(false); }

void TqlMain::muMainHelpEMailTechnicalSupportClick() {}

/*
 * Fans start-up registration out to each form family. RegisterWindows calls every family's window
 * registration in a fixed order, with the income family registering its G, K, OID and patronage
 * groups through four separate calls. RegisterDialogs calls only the wage family's dialog
 * registration.
 */
#include "forms/Families.h"

#include "forms/core/CoreForms.h"
#include "forms/f1098/T98Forms.h"
#include "forms/f5498/F5498Forms.h"
#include "forms/income/GForms.h"
#include "forms/income/KForms.h"
#include "forms/income/OidForms.h"
#include "forms/income/PatrForms.h"
#include "forms/property/PropertyForms.h"
#include "forms/retirement/RetirementForms.h"
#include "forms/w2g/W2GForms.h"
#include "forms/wage/W2Forms.h"
#include "forms/wage/WageDialogs.h"

namespace Families {

void RegisterWindows()
{
    CoreForms::RegisterWindows();
    WageForms::RegisterWindows();
    W2GForms::RegisterWindows();
    PropertyForms::RegisterWindows();
    RetirementForms::RegisterWindows();
    IncomeForms::RegisterG();
    IncomeForms::RegisterK();
    IncomeForms::RegisterOid();
    IncomeForms::RegisterPatr();
    T98Forms::RegisterWindows();
    F5498Forms::RegisterWindows();
}

void RegisterDialogs()
{
    // The core family has no long-lived dialog of its own.
    WageForms::RegisterDialogs();
}

}  // namespace Families

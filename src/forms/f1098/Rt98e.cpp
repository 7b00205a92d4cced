/*
 * Binds the control report template to the 1098-E layout T98EReports supplies.
 */
#include "forms/f1098/Rt98e.h"

#include "forms/f1098/T98EReports.h"

TrptT98E::TrptT98E(db::Table& returns, db::Table& client)
    : TrptControlReport(*T98EReports::ControlReport(), returns, client)
{
}

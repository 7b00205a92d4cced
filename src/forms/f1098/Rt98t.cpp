/*
 * Binds the control report template to the 1098-T layout T98TReports supplies.
 */
#include "forms/f1098/Rt98t.h"

#include "forms/f1098/T98TReports.h"

TrptT98T::TrptT98T(db::Table& returns, db::Table& client)
    : TrptControlReport(*T98TReports::ControlReport(), returns, client)
{
}

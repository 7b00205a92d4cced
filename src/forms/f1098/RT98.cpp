/*
 * Binds the control report template to the 1098 layout T98Reports supplies.
 */
#include "forms/f1098/RT98.h"

#include "forms/f1098/T98Reports.h"

TrptT98::TrptT98(db::Table& returns, db::Table& client)
    : TrptControlReport(*T98Reports::ControlReport(), returns, client)
{
}

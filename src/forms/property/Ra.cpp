/*
 * Builds the 1099-A control report on the layout AReports::ControlReport() returns, over the
 * returns and client tables.
 */
#include "forms/property/Ra.h"

#include "forms/property/AReports.h"

TrptA::TrptA(db::Table& returns, db::Table& client) : TrptControlReport(*AReports::ControlReport(), returns, client)
{
}

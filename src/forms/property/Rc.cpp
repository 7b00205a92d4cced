/*
 * Builds the 1099-C control report on the layout CReports::ControlReport() returns, over the
 * returns and client tables.
 */
#include "forms/property/Rc.h"

#include "forms/property/CReports.h"

TrptC::TrptC(db::Table& returns, db::Table& client) : TrptControlReport(*CReports::ControlReport(), returns, client)
{
}

/*
 * Builds the 1099-CAP control report on the layout CapReports::ControlReport() returns, over the
 * returns and client tables.
 */
#include "forms/property/RCap.h"

#include "forms/property/CapReports.h"

TrptCAP::TrptCAP(db::Table& returns, db::Table& client)
    : TrptControlReport(*CapReports::ControlReport(), returns, client)
{
}

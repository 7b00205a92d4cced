/*
 * Builds the 1099-B control report on the layout BReports::ControlReport() returns, over the
 * returns and client tables.
 */
#include "forms/property/Rb.h"

#include "forms/property/BReports.h"

TrptB::TrptB(db::Table& returns, db::Table& client) : TrptControlReport(*BReports::ControlReport(), returns, client) {}

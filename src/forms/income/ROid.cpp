/*
 * Builds the 1099-OID control report from the shared template with the layout that OidReports
 * supplies.
 */
#include "forms/income/ROid.h"

#include "forms/income/OidReports.h"

TrptOID::TrptOID(db::Table& returns, db::Table& client) : TrptControlReport(*OidReports::ControlReport(), returns, client) {}

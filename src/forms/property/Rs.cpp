/*
 * Builds the 1099-S control report on SReports' static layout, which its create hook makes through
 * this constructor.
 */
#include "forms/property/Rs.h"

#include "forms/property/SReports.h"

TrptS::TrptS(db::Table& returns, db::Table& client) : TrptControlReport(*SReports::ControlReport(), returns, client) {}

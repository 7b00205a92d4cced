/*
 * Hands RReports' control report description, dereferenced, to the generic base.
 */
#include "forms/retirement/Rr.h"

#include "forms/retirement/RReports.h"

TrptR::TrptR(db::Table& returns, db::Table& client) : TrptControlReport(*RReports::ControlReport(), returns, client) {}

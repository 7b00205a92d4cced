/*
 * Builds the 1099-Q control report from the descriptor that QReports supplies.
 */
#include "forms/retirement/RQ.h"

#include "forms/retirement/QReports.h"

TrptQ::TrptQ(db::Table& returns, db::Table& client) : TrptControlReport(*QReports::ControlReport(), returns, client) {}

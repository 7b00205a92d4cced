/*
 * Builds the 1099-K control report from the shared template with the layout that KReports
 * supplies.
 */
#include "forms/income/RK.h"

#include "forms/income/KReports.h"

TrptK::TrptK(db::Table& returns, db::Table& client) : TrptControlReport(*KReports::ControlReport(), returns, client) {}

/*
 * Builds the 1099-G control report from the shared template with the layout that GReports
 * supplies.
 */
#include "forms/income/RG.h"

#include "forms/income/GReports.h"

TrptG::TrptG(db::Table& returns, db::Table& client) : TrptControlReport(*GReports::ControlReport(), returns, client) {}

/*
 * Builds the 5498-ESA control report from its shared layout description.
 */
#include "forms/f5498/R5498e.h"

#include "forms/f5498/F5498EReports.h"

Trpt5498esa::Trpt5498esa(db::Table& returns, db::Table& client) : TrptControlReport(*F5498EReports::ControlReport(), returns, client) {}

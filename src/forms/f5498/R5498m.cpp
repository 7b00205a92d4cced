/*
 * Builds the 5498-SA control report from its shared layout description.
 */
#include "forms/f5498/R5498m.h"

#include "forms/f5498/F5498MReports.h"

Trpt5498msa::Trpt5498msa(db::Table& returns, db::Table& client) : TrptControlReport(*F5498MReports::ControlReport(), returns, client) {}

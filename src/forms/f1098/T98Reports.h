#pragma once
// The 1098's control report and register listing, their columns as data:
// the control report's block of six lines a return (the payer, the
// cooperative's shares, period and percentage, boxes 1 to 4 and the
// apportioned amounts) with the effective shares among its totals; the
// register's words and places.
#include "forms/core/CoreRegisters.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace T98Reports {

// The sort lines of the family's reports: the order by name in the form's
// own words (a string number), then the form's own further order.
std::vector<ReportVariables::SortLine> SortLines(int byName, ReportVariables::SortLine own);
// Their page header: the page, the date and four lines centred, all bold.
entry::ControlHeader PageHeader();
// A column title of a first line of titles, in their size, not underlined.
entry::PlacedCell PlainTitle(double left, double right, const char* text);

const entry::ControlReportDesc* ControlReport();
// Defined beside the register's class, which includes this header.
const entry::RegisterDesc* Register();
const CoreRegisters::Layout& RegisterLayout();

}  // namespace T98Reports

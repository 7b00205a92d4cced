#pragma once
// The core forms' control reports.
#include "framework/entry/EntryForm.h"
#include "reports/ReportVariables.h"

#include <vector>

namespace CoreControlReport {

// The orders the 1099 windows offer, as their control reports name them.
const std::vector<ReportVariables::SortLine>& SortLines();
// The same orders, the recipients' names by the form's own word for them
// (string 544 "Sorted by Participant Name").
std::vector<ReportVariables::SortLine> SortLines(int name1Line);

const entry::ControlReportDesc* Misc();
const entry::ControlReportDesc* Int();
const entry::ControlReportDesc* Div();

}  // namespace CoreControlReport

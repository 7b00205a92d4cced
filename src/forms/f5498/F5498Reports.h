#pragma once
// The 5498's control report: nine lines a return (the participant and its
// marks on the left, boxes 1 to 15 in two labelled columns, the kind of IRA
// and the RMD in words), then the totals beside the count and the hash; and
// its register listing with the Missing TIN, TIN Matching Error and CFSP
// Exception variants.
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace F5498Reports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Register();

// The sort lines of the family's reports, the order by name read as the
// window's recipient (a string number: 544 participant, 580 beneficiary).
std::vector<ReportVariables::SortLine> SortLines(int name1Line);

// The W-9 date, "W-9 " and mm/dd/yy, when it is set and not the zero date.
QString W9(const db::Table& returns, const db::Table& client);

}  // namespace F5498Reports

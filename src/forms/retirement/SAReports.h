#pragma once
// The 1099-SA's control report: six lines a return, boxes 1, 2 and 4 with
// the distribution code across, the type of account stacked at the right.
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace SAReports {

const entry::ControlReportDesc* ControlReport();
// The register listing and its Missing TIN and TIN Matching Error variants.
const entry::RegisterDesc* Register();

}  // namespace SAReports

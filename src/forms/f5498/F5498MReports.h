#pragma once
// The 5498-SA's control report and its register listing with the Missing
// TIN and TIN Matching Error variants.
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace F5498MReports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Register();

}  // namespace F5498MReports

#pragma once
// The 1099-Q's control report: six lines a return, boxes 1 to 3 and the
// FMV in four columns, the box 4 to 6 indicators as two-letter codes.
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace QReports {

const entry::ControlReportDesc* ControlReport();
// The register listing and its Missing TIN and TIN Matching Error variants.
const entry::RegisterDesc* Register();

}  // namespace QReports

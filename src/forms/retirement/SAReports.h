#pragma once
// The 1099-SA's control report: six lines a return, boxes 1, 2 and 4 with
// the distribution code across, the type of account stacked at the right.
#include "framework/reports/ControlReport.h"

namespace SAReports {

const entry::ControlReportDesc* ControlReport();

}  // namespace SAReports

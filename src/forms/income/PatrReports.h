#pragma once
// The 1099-PATR's control report: six lines a return, boxes 1 to 10 in two
// columns.
#include "framework/reports/ControlReport.h"

namespace PatrReports {

const entry::ControlReportDesc* ControlReport();

}  // namespace PatrReports

#pragma once
// The 1099-PATR's control report (six lines a return, boxes 1 to 10 in two
// columns) and register listing.
#include "framework/entry/EntryForm.h"
#include "framework/reports/ControlReport.h"

namespace PatrReports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Registers();

}  // namespace PatrReports

#pragma once
// The W-2G's reports: its control report in five columns and its register listing.
#include "framework/entry/EntryForm.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace W2GReports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Register();

}  // namespace W2GReports

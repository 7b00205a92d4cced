#pragma once
// The 1099-A control report and register listing, as the description hands
// them to the window's report commands.
#include "framework/entry/EntryForm.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace AReports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Register();

}  // namespace AReports

#pragma once
// The 1099-S control report and register listing, as the description
// hands them to the window's report commands.
#include "framework/entry/EntryForm.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace SReports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Register();

}  // namespace SReports

#pragma once
// The 1099-R's reports: its control report of ten lines a return and its
// register listing with the Missing TIN, TIN Matching Error and CFSP
// Exception variants.
#include "framework/entry/EntryForm.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace RReports {

const entry::ControlReportDesc* ControlReport();
const entry::RegisterDesc* Register();

}  // namespace RReports

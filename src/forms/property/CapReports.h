#pragma once
// The 1099-CAP control report, as the description hands it to the window's
// report command.
#include "framework/entry/EntryForm.h"
#include "framework/reports/ControlReport.h"

namespace CapReports {

const entry::ControlReportDesc* ControlReport();

}  // namespace CapReports

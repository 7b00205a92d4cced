#pragma once
// The core forms' control reports.
#include "framework/entry/EntryForm.h"

namespace CoreControlReport {

const entry::ControlReportDesc* Misc();
const entry::ControlReportDesc* Int();
const entry::ControlReportDesc* Div();

}  // namespace CoreControlReport

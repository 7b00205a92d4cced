#include "forms/core/CoreControlReport.h"

namespace CoreControlReport {

const entry::ControlReportDesc* Misc() { return nullptr; }
const entry::ControlReportDesc* Int() { return nullptr; }
const entry::ControlReportDesc* Div() { return nullptr; }

}  // namespace CoreControlReport

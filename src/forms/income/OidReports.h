#pragma once
// The 1099-OID's control report: seven lines a return, boxes 1 to 9 and the
// two states' withholding in two columns, box 7's description as stored.
#include "framework/reports/ControlReport.h"

namespace OidReports {

const entry::ControlReportDesc* ControlReport();

}  // namespace OidReports

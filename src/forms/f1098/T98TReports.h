#pragma once
// The 1098-T's control report and register listing, their columns as data:
// the control report's block of six lines a return (the student, the marks
// of boxes 3 and 7 to 9, the six amounts); the register's words and places.
// The 1098-T window's description takes both.
#include "forms/core/CoreRegisters.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace T98TReports {

const entry::ControlReportDesc* ControlReport();
// Defined beside the register's class, which includes this header.
const entry::RegisterDesc* Register();
const CoreRegisters::Layout& RegisterLayout();

}  // namespace T98TReports

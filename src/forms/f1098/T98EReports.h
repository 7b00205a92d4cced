#pragma once
// The 1098-E's control report and register listing, their columns as data:
// the control report's block of six lines a return (the borrower, box 1 and
// the mark of box 2); the register's words and places.
#include "forms/core/CoreRegisters.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace T98EReports {

const entry::ControlReportDesc* ControlReport();
// Defined beside the register's class, which includes this header.
const entry::RegisterDesc* Register();
const CoreRegisters::Layout& RegisterLayout();

}  // namespace T98EReports

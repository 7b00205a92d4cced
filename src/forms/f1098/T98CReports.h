#pragma once
// The 1098-C's control report and register listing, their columns as data:
// the control report's block of seven lines a return (the donor, the dates
// of contribution and sale, the vehicle, the two amounts and the marks of
// boxes 4a to 7), limited to the ranges of dates the window's dialog
// chooses; the register's words and places, the vehicle in the account column.
#include "forms/core/CoreRegisters.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"

namespace T98CReports {

// The sort line of the order by vehicle, which has no numbered string.
inline constexpr char kVINSortLine[] = "Sorted by Vehicle Identification Number";

const entry::ControlReportDesc* ControlReport();
// Defined beside the register's class, which includes this header.
const entry::RegisterDesc* Register();
const CoreRegisters::Layout& RegisterLayout();

}  // namespace T98CReports

#pragma once
// The 1099-LTC's control report: six lines a return, the policyholder and
// the insured side by side, boxes 3 to 5 in words under the insured's SSN.
#include "framework/reports/ControlReport.h"

#include <array>

namespace db {
class Table;
}

namespace LTCReports {

const entry::ControlReportDesc* ControlReport();

// The insured's block of the return (its lines 7 to 11), gaps among the
// second name and the street lines closed from below; its last line the
// insured's foreign line or city, state and ZIP as the copies print them.
std::array<QString, 5> InsuredLines(const db::Table& returns);

}  // namespace LTCReports

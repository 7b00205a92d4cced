#pragma once
// The W-2c control report: every W-2c in a block of sixteen lines, each money
// box with its previously reported amount beside the corrected one, and the
// totals of both sides (the template in framework/reports/ControlReport.h,
// the layout in RW2c.cpp).
#include "framework/reports/ControlReport.h"

namespace W2cReports {

const entry::ControlReportDesc* ControlReport();

// The five name and address lines of a W-2c, gaps closed: the employee's
// name, the previously reported name in parentheses, the streets and the
// city line.
void ControlAddressLines(const db::Table& w2c, std::array<QString, 5>& lines);

}  // namespace W2cReports

class TrptW2c : public TrptControlReport {
public:
    TrptW2c(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptW2c = nullptr;

#pragma once
// The W-2 control report: every W-2 of the window with its five pairs of
// amounts, its box-12 entries and box-14 lines, the amount totals and the
// box-12 totals by code (the template in framework/ControlReport.h, the
// layout in RW2.cpp).
#include "framework/reports/ControlReport.h"

namespace W2Reports {

const entry::ControlReportDesc* ControlReport();

// The box-12 total a code adds to: "AA", "BB", "DD", "EE" their own, any
// other code (trimmed) between "A" and "Z" in text order that of its first
// letter; empty for a code that is not summed.
QString Box12TotalKey(const QString& code);

// The four address lines of a W-2 on the control report: the employee's
// full name, street, second street and city line; without a second street
// the city line moves up and the foreign country takes its place.
void ControlAddressLines(const db::Table& w2, std::array<QString, 5>& lines);

}  // namespace W2Reports

class TrptW2 : public TrptControlReport {
public:
    TrptW2(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptW2 = nullptr;

#pragma once
// The 3921's control report: the template in framework/reports/ControlReport.h,
// the layout and the constructor in StockOptionReports.cpp.
#include "framework/reports/ControlReport.h"

class Trpt3921 : public TrptControlReport {
public:
    Trpt3921(db::Table& returns, db::Table& client);
};

// Set while a control report runs.
inline TrptControlReport* rpt3921 = nullptr;

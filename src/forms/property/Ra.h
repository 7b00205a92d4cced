#pragma once
// The 1099-A control report (the template in framework/reports/ControlReport.h,
// the layout in AReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptA : public TrptControlReport {
public:
    TrptA(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptA = nullptr;

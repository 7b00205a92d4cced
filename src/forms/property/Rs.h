#pragma once
// The 1099-S control report (the template in framework/reports/ControlReport.h,
// the layout in SReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptS : public TrptControlReport {
public:
    TrptS(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptS = nullptr;

#pragma once
// The 1099-C control report (the template in framework/reports/ControlReport.h,
// the layout in CReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptC : public TrptControlReport {
public:
    TrptC(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptC = nullptr;

#pragma once
// The 1099-G control report (the template in framework/reports/ControlReport.h,
// the layout in GReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptG : public TrptControlReport {
public:
    TrptG(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptG = nullptr;

#pragma once
// The 1099-B control report (the template in framework/reports/ControlReport.h,
// the layout in BReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptB : public TrptControlReport {
public:
    TrptB(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptB = nullptr;

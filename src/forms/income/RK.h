#pragma once
// The 1099-K control report (the template in framework/reports/ControlReport.h,
// the layout in KReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptK : public TrptControlReport {
public:
    TrptK(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptK = nullptr;

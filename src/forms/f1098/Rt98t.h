#pragma once
// The 1098-T control report (the template in framework/ControlReport.h, the
// layout in T98TReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptT98T : public TrptControlReport {
public:
    TrptT98T(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptT98T = nullptr;

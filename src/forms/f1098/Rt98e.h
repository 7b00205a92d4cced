#pragma once
// The 1098-E control report (the template in framework/ControlReport.h, the
// layout in T98EReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptT98E : public TrptControlReport {
public:
    TrptT98E(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptT98E = nullptr;

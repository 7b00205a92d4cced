#pragma once
// The 1099-PATR control report (the template in framework/ControlReport.h, the
// layout in PatrReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptPATR : public TrptControlReport {
public:
    TrptPATR(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptPATR = nullptr;

#pragma once
// The 1099-LTC control report (the template in framework/ControlReport.h, the
// layout in LTCReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptLTC : public TrptControlReport {
public:
    TrptLTC(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptLTC = nullptr;

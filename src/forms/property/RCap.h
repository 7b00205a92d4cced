#pragma once
// The 1099-CAP control report (the template in framework/reports/ControlReport.h,
// the layout in CapReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptCAP : public TrptControlReport {
public:
    TrptCAP(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptCAP = nullptr;

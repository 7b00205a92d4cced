#pragma once
// The 1099-Q control report (the template in framework/ControlReport.h, the
// layout in QReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptQ : public TrptControlReport {
public:
    TrptQ(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptQ = nullptr;

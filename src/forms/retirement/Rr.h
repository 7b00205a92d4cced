#pragma once
// The 1099-R control report (the template in framework/ControlReport.h, the
// layout in RReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptR : public TrptControlReport {
public:
    TrptR(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptR = nullptr;

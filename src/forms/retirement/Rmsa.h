#pragma once
// The 1099-SA control report (the template in framework/ControlReport.h, the
// layout in SAReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptMSA : public TrptControlReport {
public:
    TrptMSA(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptMSA = nullptr;

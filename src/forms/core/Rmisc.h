#pragma once
// The 1099-MISC control report (the template in framework/ControlReport.h, the
// layout and the constructor in CoreControlReport.cpp).
#include "framework/reports/ControlReport.h"

class TrptMISC : public TrptControlReport {
public:
    TrptMISC(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptMISC = nullptr;

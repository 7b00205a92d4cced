#pragma once
// The 1099-INT control report (the template in framework/ControlReport.h, the
// layout and the constructor in CoreControlReport.cpp).
#include "framework/reports/ControlReport.h"

class TrptINT : public TrptControlReport {
public:
    TrptINT(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptINT = nullptr;

#pragma once
// The 1098 control report (the template in framework/ControlReport.h, the
// layout in T98Reports.cpp).
#include "framework/reports/ControlReport.h"

class TrptT98 : public TrptControlReport {
public:
    TrptT98(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptT98 = nullptr;

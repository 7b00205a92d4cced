#pragma once
// The 5498 control report (the template in framework/ControlReport.h, the
// layout in F5498Reports.cpp).
#include "framework/reports/ControlReport.h"

class Trpt5498 : public TrptControlReport {
public:
    Trpt5498(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rpt5498 = nullptr;

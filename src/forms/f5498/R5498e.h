#pragma once
// The 5498-ESA control report (the template in framework/ControlReport.h, the
// layout in F5498EReports.cpp).
#include "framework/reports/ControlReport.h"

class Trpt5498esa : public TrptControlReport {
public:
    Trpt5498esa(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rpt5498esa = nullptr;

#pragma once
// The 5498-SA control report (the template in framework/ControlReport.h, the
// layout in F5498MReports.cpp).
#include "framework/reports/ControlReport.h"

class Trpt5498msa : public TrptControlReport {
public:
    Trpt5498msa(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rpt5498msa = nullptr;

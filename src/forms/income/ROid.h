#pragma once
// The 1099-OID control report (the template in framework/ControlReport.h, the
// layout in OidReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptOID : public TrptControlReport {
public:
    TrptOID(db::Table& returns, db::Table& client);
};

// The report while a run is under way.
inline TrptControlReport* rptOID = nullptr;

#pragma once
// The 1098-C control report (the template in framework/ControlReport.h, the
// layout in T98CReports.cpp): every 1098-C of the client, or those of the
// ranges of contribution and sale dates chosen, the ranges named in the
// page header in place of the client's TIN.
#include "framework/reports/ControlReport.h"

class TrptT98C : public TrptControlReport {
public:
    TrptT98C(db::Table& returns, db::Table& client);

    // The ranges as the date-range dialog words them; empty: no limit.
    void SetContributionRangeText(const QString& text);
    void SetSaleRangeText(const QString& text);

    // The date-range line of the page header.
    void lbDateRangePrint(QString& value) const;
};

// The report while a run is under way.
inline TrptControlReport* rptT98C = nullptr;

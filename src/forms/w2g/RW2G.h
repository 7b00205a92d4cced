#pragma once
// The W-2G Control Report: every W-2G of the client, or those of a period of
// winnings, a type of wager or one winner, with all its boxes and the totals
// of the money boxes (the template in framework/ControlReport.h, the layout in
// W2GReports.cpp).
#include "framework/reports/ControlReport.h"

class TrptW2G : public TrptControlReport {
public:
    TrptW2G(db::Table& returns, db::Table& client);

    // The period the report is limited to ("Complete Listing" when none) and
    // the winner it names, as the date-of-winnings filter gives them.
    void SetDateRangeText(const QString& text);
    void SetSpecificWinnerText(const QString& text);
};

// The report while a run is under way.
inline TrptControlReport* rptW2G = nullptr;

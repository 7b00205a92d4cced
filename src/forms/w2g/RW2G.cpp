/*
 * TrptW2G runs the W-2G control report with two extra texts kept in Periods: slot kPeriod replaces
 * the page header's client line, falling back to "Complete Listing" when it is empty, and slot
 * kWinner fills a summary label. Either setter may come first; each grows Periods to two slots
 * before writing.
 */
#include "forms/w2g/RW2G.h"

#include "forms/w2g/W2GReports.h"
#include "reports/RRegister.h"

#include <algorithm>

namespace {

constexpr int kPeriod = 0;
constexpr int kWinner = 1;

}  // namespace

TrptW2G::TrptW2G(db::Table& returns, db::Table& client)
    : TrptControlReport(*W2GReports::ControlReport(), returns, client)
{
    // The third line of the page header names the period instead of the client's TIN.
    RRegister::LabelNamed(Report.PageHeader(), QStringLiteral("lbClientInformation")).onPrint = [this](QString& value) {
        // value() yields an empty string for a slot that is not set yet.
        value = Periods.value(kPeriod);
        if (value.isEmpty())
            value = QStringLiteral("Complete Listing");
    };
    Report.Summary().AddLabel({0, 0.46, 4.0, 0.16}, [this] { return Periods.value(kWinner); }, report::SansFont(9));
}

void TrptW2G::SetDateRangeText(const QString& text)
{
    Periods.resize(std::max<qsizetype>(Periods.size(), kWinner + 1));
    Periods[kPeriod] = text;
}

void TrptW2G::SetSpecificWinnerText(const QString& text)
{
    Periods.resize(std::max<qsizetype>(Periods.size(), kWinner + 1));
    Periods[kWinner] = text;
}

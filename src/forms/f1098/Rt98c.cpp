/*
 * Builds the 1098-C control report and hooks the page header's client-information label to
 * lbDateRangePrint. The two setters store the dialog's range texts in Periods at fixed slots, and
 * the label reads both slots whenever it prints.
 */
#include "forms/f1098/Rt98c.h"

#include "forms/f1098/T98CReports.h"
#include "reports/RRegister.h"

#include <algorithm>

namespace {

// The places of the two ranges among the report's period lines, as the
// date-range dialog hands them over.
constexpr int kContribution = 0;
constexpr int kSale = 1;

}  // namespace

TrptT98C::TrptT98C(db::Table& returns, db::Table& client)
    : TrptControlReport(*T98CReports::ControlReport(), returns, client)
{
    RRegister::LabelNamed(Report.PageHeader(), QStringLiteral("lbClientInformation")).onPrint =
        [this](QString& value) { lbDateRangePrint(value); };
}

void TrptT98C::SetContributionRangeText(const QString& text)
{
    // Grows Periods to at least two entries, so either setter may run first without writing past
    // the end.
    Periods.resize(std::max<qsizetype>(Periods.size(), kSale + 1));
    Periods[kContribution] = text;
}

void TrptT98C::SetSaleRangeText(const QString& text)
{
    Periods.resize(std::max<qsizetype>(Periods.size(), kSale + 1));
    Periods[kSale] = text;
}

void TrptT98C::lbDateRangePrint(QString& value) const
{
    // value() yields an empty string for a slot never set, and the label treats that slot as
    // having no limit.
    const QString contribution = Periods.value(kContribution);
    const QString sale = Periods.value(kSale);
    if (contribution.isEmpty() && sale.isEmpty())
        value = QStringLiteral("Complete Listing");
    else if (contribution.isEmpty())
        value = QStringLiteral("Sales ") + sale;
    else if (sale.isEmpty())
        value = QStringLiteral("Contributions ") + contribution;
    else
        value = QStringLiteral("Sales ") + sale + QStringLiteral(", Contributions ") + contribution;
}

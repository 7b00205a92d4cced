/*
 * Builds the client activity report over the work table. Each row becomes one line with this
 * year's count, last year's count and their sum, and a summary gives grand, wage and information
 * totals for each year. The count handlers add each row's counts into member totals, choosing wage
 * or information by the filing agency of the row's form, and the summary labels read those totals
 * when they print. ReportBeforePrint zeroes the totals so each run starts from nothing.
 * rptActiveForms points at the live report while it exists.
 */
#include "framework/reports/RActiveForms.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "reports/RRegister.h"
#include "platform/db/Table.h"
#include "platform/spool/Printers.h"
#include "foundation/MainSettings.h"

using report::Align;
using report::SansFont;
using RRegister::Named;

namespace {

// The four-digit years of the year tags: this year's and last year's.
QString CurrentYear() { return Vexa::RightStr(QLatin1String(Main::kYearTag), 4); }
QString PriorYear() { return Vexa::RightStr(QLatin1String(Main::kPriorYearTag), 4); }

// Columns: client, name, taxpayer ID, form, this year, last year, total.
constexpr double kId = 0, kName = 0.8, kTIN = 3.3, kForm = 4.3, kCurrent = 5.2, kPrior = 5.9, kTotal = 6.6;

}  // namespace

TrptActiveForms::TrptActiveForms(TQLDM& dm) : dm_(dm)
{
    // The destructor clears this only while it still points here.
    rptActiveForms = this;
    report::Report& r = Report;
    r.title = QStringLiteral("Client Activity Report");
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.firstPageHeader = true;
    // An empty work table produces no pages.
    r.printIfEmpty = false;
    r.font = SansFont(8);
    r.SetDataSet(dm_.WorkTable);
    r.beforePrint = [this] { ReportBeforePrint(); };

    report::Band& header = r.PageHeader();
    header.height = 1.0;
    Named(header.AddLabel({0, 0, 2, 0.18}, r.System(report::SysData::PageNumber, QStringLiteral("Page "))),
          "QRSysData2");
    Named(header.AddLabel({5.5, 0, 2, 0.18}, r.System(report::SysData::DateTime), Align::Right), "QRSysData1");
    Named(header.AddLabel({0, 0.25, 7.5, 0.25}, report::Report::Text({}), SansFont(12, true), Align::Center),
          "lbTitle")
        .onPrint = [this](QString& v) { lbTitlePrint(v); };
    Named(header.AddLabel({0, 0.55, 7.5, 0.2}, report::Report::Text({}), SansFont(10, true), Align::Center),
          "lbTransmitter")
        .onPrint = [this](QString& v) { lbTransmitterPrint(v); };
    Named(header.AddLabel({0, 0.75, 7.5, 0.18}, report::Report::Text(QStringLiteral("Sorting Preference")),
                          Align::Center),
          "lbSubTitle")
        .onPrint = [this](QString& v) { lbSubTitlePrint(v); };

    const QFont captions = SansFont(8, true);
    // Four spaces on each side of a year pad the right-aligned caption away from the column edges.
    const QString blanks(4, QLatin1Char(' '));
    report::Band& columns = r.ColumnHeader();
    columns.height = 0.25;
    // Each column runs from its own left edge to the next one's, and the last column runs to 7.5
    // inches. The name column, for example, is 3.3 - 0.8 = 2.5 inches wide.
    Named(columns.AddLabel({kId, 0, kName - kId, 0.18}, report::Report::Text(QStringLiteral(" Client ID ")), captions),
          "lbClientID");
    Named(columns.AddLabel({kName, 0, kTIN - kName, 0.18}, report::Report::Text(QStringLiteral("Client's Name")),
                           captions),
          "lbName");
    Named(columns.AddLabel({kTIN, 0, kForm - kTIN, 0.18}, report::Report::Text(QStringLiteral("Taxpayer ID")),
                           captions),
          "lbTaxpayerID");
    Named(columns.AddLabel({kForm, 0, kCurrent - kForm, 0.18}, report::Report::Text(QStringLiteral("  Tax Form  ")),
                           captions),
          "lbForm");
    Named(columns.AddLabel({kCurrent, 0, kPrior - kCurrent, 0.18}, report::Report::Text(blanks + CurrentYear() + blanks),
                           captions, Align::Right),
          "lbCurrentYear");
    Named(columns.AddLabel({kPrior, 0, kTotal - kPrior, 0.18}, report::Report::Text(blanks + PriorYear() + blanks),
                           captions, Align::Right),
          "lbPriorYear");
    Named(columns.AddLabel({kTotal, 0, 7.5 - kTotal, 0.18}, report::Report::Text(QStringLiteral("      Total      ")),
                           captions, Align::Right),
          "lbTotal");
    // A rule under the captions at 0.2 inches, across the full 7.5-inch width.
    columns.AddShape({report::Shape::Line, QRectF(0, 0.2, 7.5, 0), 0.5});

    report::Band& detail = r.Detail();
    detail.height = 0.17;
    Named(detail.AddLabel({kId, 0, kName - kId, 0.17}, r.Field(QStringLiteral("Id"))), "Id");
    Named(detail.AddLabel({kName, 0, kTIN - kName, 0.17}, r.Field(QStringLiteral("Name"))), "Name");
    Named(detail.AddLabel({kTIN, 0, kForm - kTIN, 0.17}, r.Field(QStringLiteral("TaxpayerID"))), "TaxpayerID");
    Named(detail.AddLabel({kForm, 0, kCurrent - kForm, 0.17}, r.Field(QStringLiteral("Form"))), "Form");
    Named(detail.AddLabel({kCurrent, 0, kPrior - kCurrent, 0.17}, r.Field(QStringLiteral("CCount")), Align::Right),
          "CCount")
        .onPrint = [this](QString& v) { CCountPrint(v); };
    Named(detail.AddLabel({kPrior, 0, kTotal - kPrior, 0.17}, r.Field(QStringLiteral("PCount")), Align::Right),
          "PCount")
        .onPrint = [this](QString& v) { PCountPrint(v); };
    // This label has no field of its own; its text comes only from LineTotalPrint.
    Named(detail.AddLabel({kTotal, 0, 7.5 - kTotal, 0.17}, report::Report::Text({}), Align::Right), "LineTotal")
        .onPrint = [this](QString& v) { LineTotalPrint(v); };

    report::Band& summary = r.Summary();
    summary.height = 0.75;
    summary.AddShape({report::Shape::Line, QRectF(kCurrent, 0.05, 7.5 - kCurrent, 0), 0.5});
    // The labels hold pointers, not values: they read the totals when they print, after the detail
    // handlers have added every row, instead of the zeros present at construction.
    const struct {
        const char* caption;
        const int* current;
        const int* prior;
    } lines[] = {
        {"Grand Totals . . . . .", &GrandCurrent, &GrandPrior},
        {"Annual Wage Reports . . .", &WageCurrent, &WagePrior},
        {"Information Returns . . . .", &InformationCurrent, &InformationPrior},
    };
    // Each line sits 0.2 inches below the last, at 0.15, 0.35 and 0.55, inside the band's 0.75.
    double top = 0.15;
    for (const auto& line : lines) {
        summary.AddLabel({kTIN, top, kCurrent - kTIN, 0.18}, report::Report::Text(QLatin1String(line.caption)),
                         captions);
        summary.AddLabel({kCurrent, top, kPrior - kCurrent, 0.18},
                         [total = line.current] { return QString::number(*total); }, captions, Align::Right);
        summary.AddLabel({kPrior, top, kTotal - kPrior, 0.18},
                         [total = line.prior] { return QString::number(*total); }, captions, Align::Right);
        top += 0.2;
    }
}

TrptActiveForms::~TrptActiveForms()
{
    if (rptActiveForms == this)
        rptActiveForms = nullptr;
}

void TrptActiveForms::Preview() { RRegister::ShowPreview(Report); }

void TrptActiveForms::ReportBeforePrint()
{
    // Zeroed before each run so a second print does not add onto the first run's totals.
    GrandCurrent = GrandPrior = WageCurrent = WagePrior = InformationCurrent = InformationPrior = 0;
    // The operator may have chosen another printer since the report was made.
    if (PrinterIndex != spool::SelectedPrinterIndex())
        PrinterIndex = spool::SelectedPrinterIndex();
}

void TrptActiveForms::lbTitlePrint(QString& value)
{
    value = QStringLiteral("Reporting Year ") + CurrentYear() + QLatin1Char('/') + PriorYear() +
            QStringLiteral(" Activity Report");
}

void TrptActiveForms::lbTransmitterPrint(QString& value)
{
    value = dm_.Transmitter.Active() ? dm_.Transmitter.FieldByName(QStringLiteral("Name1")).AsString() : QString();
}

void TrptActiveForms::lbSubTitlePrint(QString& value)
{
    // Any other index leaves the text the handler was given.
    const QString index = dm_.Client.IndexName();
    if (index == QLatin1String("CLIENT"))
        value = QStringLiteral("Sorted by Client ID");
    else if (index == QLatin1String("IX_NAME"))
        value = QStringLiteral("Sorted Alphabetically");
    else if (index == QLatin1String("IX_TIN"))
        value = QStringLiteral("Sorted by Taxpayer ID");
    if (VoidMode == kVoidsExcluded)
        value += QStringLiteral(" [ VOIDS Excluded ]");
}

bool TrptActiveForms::WageForm() const
{
    // The form title is trimmed before lookup; an unknown title gives no type and is counted as an
    // information return.
    const TFormTypeInfo* type =
        Main::FormTypeOfTitle(dm_.WorkTable.FieldByName(QStringLiteral("Form")).AsString().trimmed());
    // Only forms filed with SSA count as wage reports.
    return type && Main::FilingAgency(*type) == QLatin1String("SSA");
}

void TrptActiveForms::CCountPrint(QString& value)
{
    // "  12 " gives 12, and text that is not a number gives 0; the value is kept for
    // LineTotalPrint.
    CurrentCount = value.trimmed().toInt();
    // Each row's count goes into the grand total and into one of the wage or information totals,
    // so after a run those two add up to the grand total.
    GrandCurrent += CurrentCount;
    (WageForm() ? WageCurrent : InformationCurrent) += CurrentCount;
}

void TrptActiveForms::PCountPrint(QString& value)
{
    PriorCount = value.trimmed().toInt();
    GrandPrior += PriorCount;
    (WageForm() ? WagePrior : InformationPrior) += PriorCount;
}

// Uses the counts the CCount and PCount handlers kept for this row, so it expects them to have run
// first; 12 and 3 give "15".
void TrptActiveForms::LineTotalPrint(QString& value) { value = QString::number(CurrentCount + PriorCount); }

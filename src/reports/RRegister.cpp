/*
 * Lays out the register report over a returns table and a client table, and runs it into the
 * preview or onto a printer. The constructor builds the page header, column header, detail band
 * with its child band and the summary, and hooks the report's beforePrint and several labels'
 * onPrint to member handlers. Those handlers fill labels from the client table and from HashTotal
 * as pages are made. Preview and Print both end in ReportAfterPreview, which tells the operator
 * when the table held no records. SetSpecialRegister filters the table, and the destructor takes
 * that filter off again.
 */
#include "reports/RRegister.h"

#include "reports/RPreview.h"
#include "reports/ReportVariables.h"

#include "foundation/QLDMod.h"
#include "platform/db/Table.h"
#include "platform/report/Sinks.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"
#include "platform/spool/Printers.h"

#include <QPrinter>

using report::Align;
using report::SansFont;

namespace RRegister {

// Linear search: the first label with the name wins if two share it, and a missing name throws
// with both band and label named in the message.
report::Label& LabelNamed(report::Band& band, const QString& name)
{
    for (report::Label& label : band.labels)
        if (label.name == name)
            return label;
    throw rtl::Exception(QStringLiteral("The band %1 has no label %2").arg(band.name, name));
}

// An installed PreviewReport replaces the preview window entirely; only when it is unset does the
// blocking RPreview overload show the report.
void ShowPreview(report::Report& report)
{
    if (PreviewReport)
        PreviewReport(report);
    else
        RPreview::ShowPreview(report);
}

// Returns the same label so the constructor can set onPrint in the same expression.
report::Label& Named(report::Label& label, const char* name)
{
    label.name = QLatin1String(name);
    return label;
}

}  // namespace RRegister

using RRegister::Named;

// table_ and client_ are references, so both tables must outlive the register. The handlers
// capture this, which is why copying is deleted.
TrptRegister::TrptRegister(db::Table& returns, db::Table& client) : table_(returns), client_(client)
{
    report::Report& r = Report;
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.firstPageHeader = true;
    r.printIfEmpty = false;
    r.font = SansFont(8);
    // The report walks the entry window's own table, so that table's filter and current index
    // decide which returns are listed and in what order.
    r.SetDataSet(table_);
    r.beforePrint = [this] { ReportBeforePrint(); };
    r.startPage = [this] { ReportStartPage(); };

    report::Band& header = r.PageHeader();
    header.height = 1.15;
    Named(header.AddLabel({0, 0, 2, 0.18}, r.System(report::SysData::PageNumber, QStringLiteral("Page "))),
          "QRSysData2");
    Named(header.AddLabel({5.5, 0, 2, 0.18}, r.System(report::SysData::DateTime), Align::Right), "QRSysData1");
    Named(header.AddLabel({0, 0.25, 7.5, 0.25}, r.System(report::SysData::Title), SansFont(12, true), Align::Center),
          "QRSysData3")
        .onPrint = [this](QString& v) { QRSysData3Print(v); };
    Named(header.AddLabel({0, 0.55, 7.5, 0.2}, report::Report::Text({}), SansFont(10, true), Align::Center),
          "ClientName")
        .onPrint = [this](QString& v) { ClientNamePrint(v); };
    Named(header.AddLabel({0, 0.75, 7.5, 0.18}, report::Report::Text({}), Align::Center), "lbClientInformation")
        .onPrint = [this](QString& v) { lbClientInformationPrint(v); };
    Named(header.AddLabel({0, 0.93, 7.5, 0.18}, report::Report::Text(QStringLiteral("Sorting Preference")),
                          Align::Center),
          "lbSubTitle");

    // The columns: name control, taxpayer ID, name, street; the forms add theirs right of the street.
    QFont captions = SansFont(8, true);
    report::Band& columns = r.ColumnHeader();
    columns.height = 0.25;
    Named(columns.AddLabel({0, 0, 0.6, 0.18}, report::Report::Text(QStringLiteral("Name")), captions), "lbNameControl");
    Named(columns.AddLabel({0.6, 0, 1.0, 0.18}, report::Report::Text(QStringLiteral("Taxpayer ID")), captions),
          "lbTaxpayerID");
    Named(columns.AddLabel({1.6, 0, 2.4, 0.18}, report::Report::Text(QStringLiteral("Name")), captions), "lbName");
    Named(columns.AddLabel({4.0, 0, 2.3, 0.18}, report::Report::Text(QStringLiteral("Street Address")), captions),
          "lbStreet");
    // The rule sits at 0.2, just under the 0.18-high captions and inside the 0.25-high band.
    columns.AddShape({report::Shape::Line, QRectF(0, 0.2, 7.5, 0), 0.5});

    report::Band& detail = r.Detail();
    detail.height = 0.17;
    Named(detail.AddLabel({0, 0, 0.6, 0.17}, report::Report::Text({})), "NCtrl");
    // The taxpayer ID label keeps its fixed placeholder text here; no handler is attached to it in
    // this constructor.
    Named(detail.AddLabel({0.6, 0, 1.0, 0.17}, report::Report::Text(QStringLiteral("XXX-XX-XXXX"))), "TaxpayerId");
    Named(detail.AddLabel({1.6, 0, 2.4, 0.17}, report::Report::Text({})), "Name1");
    Named(detail.AddLabel({4.0, 0, 2.3, 0.17}, report::Report::Text({})), "StreetLine1");

    // The child band prints a return's second line; SetSpecialRegister switches it on or off
    // through this pointer.
    ChildBand1 = &detail.AddChild(QStringLiteral("ChildBand1"), 0.22);
    Named(ChildBand1->AddLabel({0, 0, 0.6, 0.17}, report::Report::Text(QStringLiteral("(VOID)"))), "lbVoid");
    Named(ChildBand1->AddLabel({4.0, 0, 2.3, 0.17}, report::Report::Text({})), "CityStateZip");

    report::Band& summary = r.Summary();
    summary.height = 0.6;
    summary.AddShape({report::Shape::Line, QRectF(0, 0.05, 7.5, 0), 0.5});
    Named(summary.AddLabel({1.6, 0.15, 2.0, 0.18}, report::Report::Text(QStringLiteral("Total recipients recorded:")),
                           captions),
          "lbTotalRecords");
    Named(summary.AddLabel({3.6, 0.15, 1.5, 0.18}, report::Report::Text({}), captions, Align::Right), "TotalRecords");
    Named(summary.AddLabel({1.6, 0.35, 2.0, 0.18}, report::Report::Text(QStringLiteral("Hash of Taxpayer ID:")),
                           captions),
          "lbHashOfTIN");
    // Only HashOfTIN gets a handler here; TotalRecords is left empty by this constructor.
    Named(summary.AddLabel({3.6, 0.35, 1.5, 0.18}, report::Report::Text({}), captions, Align::Right), "HashOfTIN")
        .onPrint = [this](QString& v) { HashOfTINPrint(v); };
}

TrptRegister::~TrptRegister() { FormDestroy(); }

void TrptRegister::Preview()
{
    ReportPreview();
    ReportAfterPreview();
}

void TrptRegister::Print()
{
    // The printer lives only for this call. The Forget guard clears printer_ when the block ends,
    // even when PrintReport throws, so a later run's ReportBeforePrint never applies a destroyed
    // printer.
    QPrinter printer(QPrinter::HighResolution);
    {
        // The run takes the selected printer as it starts (ReportBeforePrint).
        printer_ = &printer;
        struct Forget {
            QPrinter*& printer;
            ~Forget() { printer = nullptr; }
        } forget{printer_};
        RPreview::PrintReport(Report, printer);
    }
    // Reached only when the print returned normally; an exception skips the empty-table message.
    ReportAfterPreview();
}

void TrptRegister::ReportPreview() { RRegister::ShowPreview(Report); }

void TrptRegister::ReportBeforePrint()
{
    // Every run starts the hash at zero, so a print started from the preview does not add onto the
    // preview's run.
    HashTotal = 0;
    // The operator may have chosen another printer since the register was made.
    if (PrinterIndex != spool::SelectedPrinterIndex())
        PrinterIndex = spool::SelectedPrinterIndex();
    // printer_ is set only inside Print; during a preview run no selection is applied.
    if (printer_)
        spool::ApplySelection(*printer_);
}

void TrptRegister::ReportStartPage() {}

void TrptRegister::ReportAfterPreview()
{
    // The message hook is optional; without it the register says nothing.
    if (!QLDMod::ShowMainMessage)
        return;
    // The main message is cleared first, then set to the report's title and a notice only when the
    // table has no records.
    QLDMod::ShowMainMessage(QString(), QString());
    if (table_.RecordCount() == 0)
        QLDMod::ShowMainMessage(Report.title, QStringLiteral("There are no records to report"));
}

void TrptRegister::QRSysData3Print(QString& value)
{
    value = ReportVariables::TitleLine(Report.title, client_);
}

void TrptRegister::ClientNamePrint(QString& value)
{
    value = ReportVariables::ClientNameLine(client_);
}

void TrptRegister::lbClientInformationPrint(QString& value)
{
    value = ReportVariables::ClientTINLine(QStringLiteral("Taxpayer ID "), client_);
}

// The sum is printed through a double.
void TrptRegister::HashOfTINPrint(QString& value) { value = rtl::FloatToStr(double(HashTotal)); }

// With "1099-MISC Register Listing" the first blank is at 9, left(10) keeps "1099-MISC ", and
// suffix "Missing TIN Register" completes the title; a title with no blank becomes the suffix
// alone.
void TrptRegister::SetSpecialRegister(const QString& suffix, const QString& filter, bool secondLine)
{
    // "1099-MISC Register Listing" becomes "1099-MISC Missing TIN Register".
    const qsizetype blank = Report.title.indexOf(QLatin1Char(' '));
    Report.title = (blank < 0 ? QString() : Report.title.left(blank + 1)) + suffix;
    table_.SetFilter(filter);
    table_.SetFiltered(true);
    ChildBand1->enabled = secondLine;
}

void TrptRegister::FormDestroy()
{
    // An unfiltered table is left untouched, filter text included.
    if (table_.Filtered()) {
        table_.SetFiltered(false);
        table_.SetFilter(QString());
    }
}

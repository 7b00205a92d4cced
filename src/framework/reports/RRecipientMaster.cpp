#include "framework/reports/RRecipientMaster.h"

#include "foundation/Vexa.h"
#include "reports/RRegister.h"
#include "platform/db/Table.h"
#include "platform/spool/Printers.h"

using report::Align;
using report::SansFont;
using RRegister::Named;

namespace {

// Height of the detail line and of every child line.
constexpr double kLineHeight = 0.17;
// The columns: name and address, taxpayer ID, e-mail address.
constexpr double kNameLeft = 0, kNameWidth = 3.6;
constexpr double kMasterTINLeft = 3.7, kMasterTINWidth = 1.1;
constexpr double kEmailLeft = 4.9, kEmailWidth = 2.6;

// The lines a layout prints (the rest are emptied): simple the name only,
// standard three, complete all five.
int LinesOfLayout(int layout)
{
    switch (layout) {
    case 0:
        return 1;
    case 1:
        return 3;
    // Any other value, 2 and unknown ones alike, prints all five lines.
    default:
        return 5;
    }
}

}  // namespace

TrptRecipientMaster::TrptRecipientMaster(db::Table& recipients) : recipients_(recipients)
{
    // Set in the constructor, so the variable is non-null from creation until the destructor runs.
    rptRecipientMaster = this;

    report::Report& r = Report;
    r.title = QStringLiteral("Quillant Recipient Master");
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.firstPageHeader = true;
    r.printIfEmpty = false;
    r.font = SansFont(9);
    r.SetDataSet(recipients_);
    r.beforePrint = [this] { ReportBeforePrint(); };

    report::Band& header = r.PageHeader();
    header.height = 0.95;
    Named(header.AddLabel({0, 0, 2.5, 0.18}, r.System(report::SysData::DateTime), SansFont(8)), "QRSysData1");
    Named(header.AddLabel({5.0, 0, 2.5, 0.18}, r.System(report::SysData::PageNumber, QStringLiteral("Page ")),
                          SansFont(8), Align::Right),
          "QRSysData2");
    Named(header.AddLabel({0, 0.25, 7.5, 0.25}, r.System(report::SysData::Title), SansFont(12, true), Align::Center),
          "QRSysData3");
    // "Sorting Preference" stays as the subtitle when the index is none of the three that
    // lbSubTitlePrint knows.
    Named(header.AddLabel({0, 0.55, 7.5, 0.2}, report::Report::Text(QStringLiteral("Sorting Preference")),
                          SansFont(10), Align::Center),
          "lbSubTitle")
        .onPrint = [this](QString& v) { lbSubTitlePrint(v); };

    const QFont captions = SansFont(9, true);
    report::Band& columns = r.ColumnHeader();
    columns.height = 0.3;
    Named(columns.AddLabel({kNameLeft, 0, kNameWidth, 0.18},
                           report::Report::Text(QStringLiteral("Recipient's Name and Address")), captions),
          "lbName");
    Named(columns.AddLabel({kMasterTINLeft, 0, kMasterTINWidth, 0.18}, report::Report::Text(QStringLiteral("Taxpayer ID")),
                           captions),
          "lbTaxpayerID");
    Named(columns.AddLabel({kEmailLeft, 0, kEmailWidth, 0.18}, report::Report::Text(QStringLiteral("Email Address")),
                           captions),
          "lbEmail");
    columns.AddShape({report::Shape::Line, QRectF(0, 0.22, 7.5, 0), 0.5});

    report::Band& detail = r.Detail();
    detail.name = QStringLiteral("DetailBand1");
    detail.height = kLineHeight;
    // Runs before the labels call AddressLine, so every line of the row is ready when they read
    // it.
    detail.beforePrint = [this](report::Band&, bool&) { DetailBandBeforePrint(); };
    Named(detail.AddLabel({kMasterTINLeft, 0, kMasterTINWidth, kLineHeight}, r.Field(QStringLiteral("TIN"))), "QRDBText3")
        .onPrint = [this](QString& v) { QRDBText3Print(v); };
    Named(detail.AddLabel({kEmailLeft, 0, kEmailWidth, kLineHeight}, r.Field(QStringLiteral("Email"))), "QRDBText4");
    Named(detail.AddLabel({kNameLeft, 0, kNameWidth, kLineHeight}, [this] { return AddressLine(1); }), "RLine1");

    // Each line under the first hangs from the one above it.
    report::Band* parent = &detail;
    for (int line = 2; line <= 5; ++line) {
        report::Band& child = parent->AddChild(QStringLiteral("ChildBand%1").arg(line - 1), kLineHeight);
        child.beforePrint = [this, line](report::Band&, bool& print) { ChildBandBeforePrint(line, print); };
        child.AddLabel({kNameLeft, 0, kNameWidth, kLineHeight}, [this, line] { return AddressLine(line); }).name =
            QStringLiteral("RLine%1").arg(line);
        ChildBands[line - 2] = &child;
        parent = &child;
    }

    report::Band& summary = r.Summary();
    summary.height = 0.45;
    summary.AddShape({report::Shape::Line, QRectF(0, 0.05, 7.5, 0), 0.5});
    Named(summary.AddLabel({kNameLeft, 0.15, 2.0, 0.18},
                           report::Report::Text(QStringLiteral("Total Recipients Recorded:")), captions),
          "lbTotalRecipients");
    Named(summary.AddLabel({2.0, 0.15, 1.0, 0.18}, report::Report::Text({}), captions, Align::Right),
          "TotalRecipients")
        .onPrint = [this](QString& v) { TotalRecipientsPrint(v); };
}

TrptRecipientMaster::~TrptRecipientMaster()
{
    // The variable is cleared only when it names this object.
    if (rptRecipientMaster == this)
        rptRecipientMaster = nullptr;
}

void TrptRecipientMaster::Preview() { RRegister::ShowPreview(Report); }

QString TrptRecipientMaster::Text(const char* field) const
{
    return recipients_.FieldByName(QLatin1String(field)).AsString();
}

void TrptRecipientMaster::ReportBeforePrint()
{
    // The operator may have chosen another printer since the report was made.
    if (PrinterIndex != spool::SelectedPrinterIndex())
        PrinterIndex = spool::SelectedPrinterIndex();
}

void TrptRecipientMaster::lbSubTitlePrint(QString& value)
{
    static const std::pair<const char*, const char*> kSubtitles[] = {
        {"IX_NAME1", "Sorted Alphabetically"},
        {"IX_ZIP", "Sorted by Zip Code"},
        {"RECIPIENT", "Sorted by Taxpayer ID"},
    };
    for (const auto& [index, subtitle] : kSubtitles)
        if (recipients_.IndexName() == QLatin1String(index))
            value = QLatin1String(subtitle);
}

void TrptRecipientMaster::DetailBandBeforePrint()
{
    // The lines that have something, closed up, so that a missing name or
    // street leaves no gap; the city line of a foreign recipient is Street3.
    addressLines_.clear();
    auto add = [this](const QString& text) {
        if (!text.trimmed().isEmpty())
            addressLines_ << text.trimmed();
    };
    for (const char* field : {"Name1", "Name2", "Street", "Street2"})
        add(Text(field));
    if (recipients_.FieldByName(QStringLiteral("Foreign")).AsBoolean())
        add(Text("Street3"));
    else
        add(Vexa::CityStateZipWide(Text("City"), Text("State"), Text("Zip"), Text("ZipExt")));
    // Six empty entries follow, so indices up to 4 exist even for a recipient with no lines, and
    // the clearing below stays inside the list.
    for (int i = 0; i < 6; ++i)
        addressLines_ << QString();
    for (int line = LinesOfLayout(layout_); line < 5; ++line)
        addressLines_[line].clear();
}

// A child line prints only when its line has text.
void TrptRecipientMaster::ChildBandBeforePrint(int line, bool& print) { print = !AddressLine(line).isEmpty(); }

QString TrptRecipientMaster::AddressLine(int line) const
{
    // Lines are numbered from 1; a number outside 1 to the list's size gives an empty string.
    return line >= 1 && line <= addressLines_.size() ? addressLines_.at(line - 1).trimmed().toUpper() : QString();
}

void TrptRecipientMaster::QRDBText3Print(QString& value)
{
    // Always with dashes: the listing is read, not filed.
    value = truncateTIN_ ? Vexa::FormatTINMasked(Text("TINType"), Text("TIN"), false)
                         : Vexa::FormatTIN(Text("TINType"), Text("TIN"), false);
}

// Counts all rows of the table, not only the lines that printed.
void TrptRecipientMaster::TotalRecipientsPrint(QString& value) { value = QString::number(recipients_.RecordCount()); }

/*
 * Builds the extension-of-time control report in its constructor. A page header carries the date,
 * page number, title and file name; a column header and a one-line detail band print the ID, NAME
 * and TIN fields of the data module's work table; a summary band closes the report. Every variable
 * label is given a function instead of fixed text, so FileName, RecordCount, RecipientCopies and
 * Documents, set after construction, and the current Transmitter row are read when the report is
 * printed.
 */
#include "efile/RExtOfTime.h"

#include "foundation/QLDMod.h"
#include "reports/RRegister.h"
#include "platform/db/Table.h"

using report::Align;
using report::SansFont;
using RRegister::Named;

namespace {

// Columns: client, name, taxpayer ID.
constexpr double kId = 0, kName = 1.0, kTIN = 5.0;
// Height of one text line. The detail band is exactly this tall, so each client takes one line,
// and each summary label moves the next one down by this much.
constexpr double kLine = 0.18;
// The request names at most every type of return.
constexpr int kDocumentLines = 7;

}  // namespace

TrptExtOfTime::TrptExtOfTime(TQLDM& dm) : dm_(dm)
{
    // Registers this object unconditionally; the destructor only clears the pointer while it still
    // points here.
    rptExtOfTime = this;
    report::Report& r = Report;
    r.title = QStringLiteral("Extension of Time to File Control Report");
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.firstPageHeader = true;
    r.font = SansFont(9);
    r.SetDataSet(dm_.WorkTable);

    report::Band& header = r.PageHeader();
    header.height = 1.05;
    Named(header.AddLabel({0, 0, 2.5, kLine}, r.System(report::SysData::DateTime)), "QRSysData1");
    Named(header.AddLabel({5.0, 0, 2.5, kLine}, r.System(report::SysData::PageNumber, QStringLiteral("Page ")),
                          Align::Right),
          "QRSysData2");
    Named(header.AddLabel({0, 0.25, 7.5, 0.25}, r.System(report::SysData::Title), SansFont(12, true), Align::Center),
          "QRSysData3");
    // The lambda reads FileName at print time and falls back to "IRS8809" when FileName is empty,
    // e.g. "( IRS8809 )".
    Named(header.AddLabel({0, 0.52, 7.5, 0.2},
                          [this] {
                              return QStringLiteral("( ") +
                                     (FileName.isEmpty() ? QStringLiteral("IRS8809") : FileName) +
                                     QStringLiteral(" )");
                          },
                          SansFont(10, true), Align::Center),
          "lbFileName");
    Named(header.AddLabel({0, 0.75, 7.5, kLine},
                          report::Report::Text(QStringLiteral("Submit the above transmittal to the IRS FIRE System")),
                          Align::Center),
          "lbSubmit");

    const QFont captions = SansFont(9, true);
    report::Band& columns = r.ColumnHeader();
    columns.height = 0.25;
    // Each caption is as wide as the gap to the next column: Client ID spans 1.0 and the name 4.0,
    // while the taxpayer ID has a fixed 1.2, ending at 6.2 of the 7.5 width.
    columns.AddLabel({kId, 0, kName - kId, kLine}, report::Report::Text(QStringLiteral("Client ID")), captions);
    columns.AddLabel({kName, 0, kTIN - kName, kLine}, report::Report::Text(QStringLiteral("Client (Filer) Name")),
                     captions);
    columns.AddLabel({kTIN, 0, 1.2, kLine}, report::Report::Text(QStringLiteral("Taxpayer ID")), captions);
    columns.AddShape({report::Shape::Line, QRectF(0, 0.21, 7.5, 0), 0.5});

    report::Band& detail = r.Detail();
    detail.height = kLine;
    Named(detail.AddLabel({kId, 0, kName - kId, kLine}, r.Field(QStringLiteral("ID"))), "ID");
    Named(detail.AddLabel({kName, 0, kTIN - kName, kLine}, r.Field(QStringLiteral("NAME"))), "NAME");
    Named(detail.AddLabel({kTIN, 0, 1.2, kLine}, r.Field(QStringLiteral("TIN"))), "TIN");

    report::Band& summary = r.Summary();
    summary.keepTogether = true;
    // y is the top of the next summary item. It starts 0.1 below the band's top, where the opening
    // rule is drawn.
    double y = 0.1;
    summary.AddShape({report::Shape::Line, QRectF(0, y, 7.5, 0), 0.5});
    y += 0.1;
    // Captures y by reference, so each call places its label at the current y and then advances y
    // by kLine. Every summary label starts at the name column and is 5.0 wide.
    const auto line = [&](const char* name, report::TextFn text, bool bold = false) {
        Named(summary.AddLabel({kName, y, 5.0, kLine}, std::move(text), bold ? captions : r.font), name);
        y += kLine;
    };
    line("lbTCC", [this] {
        return QStringLiteral("Transmitter Control Code (TCC): ") + Transmitter("TCC");
    }, true);
    line("lbTransmitterName", [this] { return Transmitter("Name1"); });
    line("lbTotalFilers",
         [this] { return QStringLiteral("Total Filers: ") + QString::number(dm_.WorkTable.RecordCount()); });
    line("lbRecordCount", [this] { return QStringLiteral("File Record Count: ") + QString::number(RecordCount); });
    // When RecipientCopies is false the label is empty but still takes its line, so the rows below
    // keep their places.
    line("lbRecipientCopies", [this] {
        return RecipientCopies ? QStringLiteral("NOTE: Extension request is to furnish statements to recipients")
                               : QString();
    });
    y += kLine;
    line("lbDocuments", report::Report::Text(QStringLiteral("DOCUMENTS REQUESTED:")), true);
    // Seven fixed labels: label i shows " - " and Documents[i], or nothing when the list is
    // shorter. Entries after the seventh are not printed.
    for (int i = 0; i < kDocumentLines; ++i)
        line("lbDocument", [this, i] {
            return i < Documents.size() ? QStringLiteral(" - ") + Documents.at(i) : QString();
        });
    y += kLine;
    line("lbTransmittersUse", report::Report::Text(QStringLiteral("FOR TRANSMITTER'S USE")), true);
    y += 0.1;
    line("lbDateSubmitted", report::Report::Text(QStringLiteral("Date Submitted:")));
    y += 0.1;
    line("lbIRSFileName", report::Report::Text(QStringLiteral("IRS File Name:")));
    summary.AddShape({report::Shape::Line, QRectF(0, y + 0.1, 7.5, 0), 0.5});
    // Worked through: the labels end at y = 3.64, so the closing rule lies at 3.74 and the band is
    // 3.84 tall, leaving 0.1 below the rule.
    summary.height = y + 0.2;
}

TrptExtOfTime::~TrptExtOfTime()
{
    if (rptExtOfTime == this)
        rptExtOfTime = nullptr;
}

// Reads the named field of the data module's current Transmitter row and trims it. The summary
// lambdas call this at print time.
QString TrptExtOfTime::Transmitter(const char* field) const
{
    return dm_.Transmitter.FieldByName(QLatin1String(field)).AsString().trimmed();
}

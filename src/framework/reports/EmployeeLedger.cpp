/*
 * Lays out the aggregate statement over the returns table: the constructor sets a portrait letter
 * page, binds the table and builds the page header, the column header with the detail band and its
 * account child, and the summary. Most labels are closures that read the object's fields (payer
 * and employee lines, barcode, TIN, total shares) or the current row of returns when their band
 * prints, so the setters can be called after construction, before the report runs. Wrap and
 * WidthOf break the notice and the instructions into lines by the width the font prints them at.
 */
#include "framework/reports/EmployeeLedger.h"
#include "platform/rtl/Text.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/entry/AggregateDesc.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"

#include <QColor>
#include <QFontMetricsF>
#include <QImage>

namespace {

using report::Align;
using report::SansFont;

// Inches from the left margin: the span of the silver boxes on the right of the header, and the
// right edge that the titles and the page number align to.
constexpr double kBoxLeft = 5.32;
constexpr double kBoxRight = 7.40;
constexpr double kTitleRight = 7.41;
constexpr double kLeft = 0.10;
const QColor kSilver(0xc0, 0xc0, 0xc0);

// A line above and a line below a band's or a box's top and bottom.
void Rules(report::Band& band, double left, double top, double width, double height)
{
    // Zero-height rectangles, so each shape draws a horizontal rule of the given width.
    band.AddShape({report::Shape::Line, QRectF(left, top, width, 0), 1});
    band.AddShape({report::Shape::Line, QRectF(left, top + height, width, 0), 1});
}

}  // namespace

TqrEmployeeLedger::TqrEmployeeLedger(const entry::AggregateDesc& desc, db::Table& returns, db::Table& client)
    : desc_(desc), returns_(returns), client_(client)
{
    report::Report& r = Report;
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.margins = QMarginsF(0.5, 0.75, 0.5, 0.5);
    r.font = SansFont(9);
    r.firstPageHeader = true;
    r.SetDataSet(returns_);
    BuildHeader();
    BuildColumns();
    BuildSummary();
}

QString TqrEmployeeLedger::SharesText(double shares, bool total)
{
    // The total's mask has one more group of three digits than a row's.
    const QString whole = total ? S("###,###,###,###") : S("###,###,###");
    // The mask with three decimals is used when shares has a fraction, so 1200 prints without
    // decimals and 12.5 with three.
    return rtl::FormatFloat(Vexa::ChooseByFraction(whole + S(".000"), whole, shares), shares);
}

void TqrEmployeeLedger::BuildHeader()
{
    report::Band& h = Report.PageHeader();
    h.name = S("PageHeaderBand1");
    h.height = 3.50;
    Rules(h, 0, 0, 7.5, h.height);
    const QFont bold9 = SansFont(9, true);
    constexpr double kPayerTops[] = {0.08, 0.27, 0.46, 0.65, 0.83};
    // The five payer lines read payer_ when the header prints; n is captured by value so each
    // label keeps its own line.
    for (int n = 0; n < 5; ++n)
        h.AddLabel({kLeft, kPayerTops[n], 4.9, 0.17}, [this, n] { return payer_[std::size_t(n)]; }, bold9).name =
            QStringLiteral("lbPayer%1").arg(n + 1);
    h.AddLabel({kLeft, 1.08, 4.9, 0.17},
               [this] { return QLDM->FilerPhoneLine(client_.FieldByName(S("PrintTelephone")).AsBoolean()).toUpper(); }, bold9)
        .name = S("QRLabel6");
    h.AddLabel({kLeft, 1.28, 4.9, 0.17},
               [this] {
                   return QLatin1String(desc_.payerIdCaption)
                          + Vexa::FormatTIN(client_.FieldByName(S("TINType")).AsString(),
                                            client_.FieldByName(S("TIN")).AsString(), false);
               },
               bold9)
        .name = S("QRDBText11");
    // The notice is wrapped once, at construction, to the notice width in 8-point; each line sits
    // 0.13 in below the one before, starting at noticeTop.
    const QStringList notice = EmployeeLedger::Wrap(S(desc_.notice), desc_.noticeWidth, SansFont(8));
    for (qsizetype i = 0; i < notice.size(); ++i)
        h.AddLabel({kLeft, desc_.noticeTop + 0.13 * double(i), desc_.noticeWidth, 0.13}, report::Report::Text(notice[i]),
                   SansFont(8));
    // bars marks the label as a barcode, drawn from barcode_ as SetBarcode last set it.
    report::Label& bars = h.AddLabel({kLeft, 2.03, 3.2, 0.15}, [this] { return barcode_; }, SansFont(14, true));
    bars.name = S("barcode");
    bars.bars = true;
    constexpr double kEmployeeTops[] = {2.24, 2.43, 2.64, 2.83, 3.03};
    for (int n = 0; n < 5; ++n)
        h.AddLabel({kLeft, kEmployeeTops[n], 4.9, 0.17}, [this, n] { return employee_[std::size_t(n)]; }, bold9)
            .name = QStringLiteral("lbEmployee%1").arg(n + 1);

    for (const entry::StatementTitle& title : desc_.titles)
        h.AddLabel({kTitleRight - 3.0, title.top, 3.0, 0.25}, report::Report::Text(S(title.text)),
                   SansFont(title.points, title.bold), Align::Right);
    report::Label& page = h.AddLabel({kTitleRight - 3.0, desc_.pageTop, 3.0, 0.2},
                                     Report.System(report::SysData::PageNumber, S("Page ")), SansFont(10, true),
                                     Align::Right);
    page.name = S("QRSysData1");
    // Each box is a silver rectangle ruled above and below with its caption centred inside, and
    // its value centred on a label of its own at valueTop, which the description places.
    const auto box = [&](const char* caption, double top, double valueTop, report::TextFn value, const char* name) {
        h.AddShape({report::Shape::Rectangle, QRectF(kBoxLeft, top, kBoxRight - kBoxLeft, 0.17), 0, QColor(), kSilver});
        Rules(h, kBoxLeft, top, kBoxRight - kBoxLeft, 0.17);
        h.AddLabel({kBoxLeft, top + 0.01, kBoxRight - kBoxLeft, 0.16}, report::Report::Text(S(caption)), bold9,
                   Align::Center);
        h.AddLabel({kBoxLeft, valueTop, kBoxRight - kBoxLeft, 0.18}, std::move(value), SansFont(10, true),
                   Align::Center)
            .name = QLatin1String(name);
    };
    box(desc_.totalCaption, desc_.totalTop, desc_.totalValueTop, [this] { return SharesText(totalShares_, true); },
        "QRLabel17");
    box(desc_.idCaption, desc_.idTop, desc_.idValueTop, [this] { return employeeTIN_; }, "QRLabel19");
    // kTitleRight + 0.01 - 4.0 puts this 4-inch label's right edge 0.01 in past the titles'.
    h.AddLabel({kTitleRight + 0.01 - 4.0, 3.32, 4.0, 0.13},
               report::Report::Text(S("Department of the Treasury - Internal Revenue Service")), SansFont(7),
               Align::Right);
}

void TqrEmployeeLedger::BuildColumns()
{
    report::Band& c = Report.ColumnHeader();
    c.name = S("ColumnHeaderBand1");
    c.height = 0.50;
    c.AddShape({report::Shape::Rectangle, QRectF(0, 0, 7.5, 0.48), 0, QColor(), kSilver});
    const QFont bold9 = SansFont(9, true);
    c.AddLabel({0.03, 0.32, 0.40, 0.15}, report::Report::Text(S("Corr")), bold9);
    report::Band& d = Report.Detail();
    d.name = S("DetailBand1");
    d.height = 0.18;
    d.AddLabel({0.05, 0.01, 0.40, 0.16},
               [this] { return returns_.FieldByName(S("CorrectedG")).AsBoolean() ? S("[ X ]") : QString(); })
        .name = S("QRLabel27");
    for (const entry::StatementColumn& column : desc_.columns) {
        // A column with a right edge is right-aligned against it; one without runs 1.8 in from its
        // left and is left-aligned.
        const double right = column.right > 0 ? column.right : column.left + 1.8;
        // Every column has three header rows, each 0.15 in below the last, starting at 0.02.
        for (int row = 0; row < 3; ++row)
            c.AddLabel({column.left, 0.02 + 0.15 * row, 2.0, 0.15}, report::Report::Text(S(column.header[row])), bold9);
        // The column's text function is captured by value and called with returns_ on each detail
        // row.
        const auto text = column.text;
        d.AddLabel({column.left, 0.01, right - column.left, 0.16}, [this, text] { return text(returns_); },
                   column.right > 0 ? Align::Right : Align::Left);
    }
    // The account under its return, only when it has one.
    report::Band& account = d.AddChild(S("ChildBand1"), 0.18);
    account.beforePrint = [this](report::Band&, bool& print) {
        // An account of blanks alone counts as none.
        print = !returns_.FieldByName(S("Account")).AsString().trimmed().isEmpty();
    };
    account.AddLabel({0.46, 0.01, 4.0, 0.16},
                     [this] { return S("ACCT: ") + returns_.FieldByName(S("Account")).AsString().toUpper(); })
        .name = S("QRDBText1");
}

void TqrEmployeeLedger::BuildSummary()
{
    report::Band& s = Report.Summary();
    s.name = S("SummaryBand1");
    s.height = desc_.summaryHeight;
    Rules(s, 0, 0, 7.5, s.height);
    constexpr double kLine = 0.125;
    for (const entry::StatementInstructions& column : desc_.instructions) {
        double top = 0.05;
        for (const char* item : column.items) {
            const QStringList lines = EmployeeLedger::Wrap(S(item), column.width, SansFont(8));
            // An item that wraps to no lines still leaves one blank line, so an empty item
            // separates the ones around it.
            if (lines.isEmpty())
                top += kLine;
            for (const QString& line : lines) {
                s.AddLabel({column.left, top, column.width, kLine}, report::Report::Text(line), SansFont(8));
                top += kLine;
            }
        }
    }
}

namespace EmployeeLedger {

double WidthOf(const QString& text, const QFont& font)
{
    // Measured on a device of a printer's fine resolution.
    constexpr int kDpi = 1200;
    // The 1x1 monochrome image serves only as a paint device of 1200 dpi, built once on the first
    // call; the advance in its dots divided by its logical dpi gives inches.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_Mono);
        image.setDotsPerMeterX(qRound(kDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kDpi / 0.0254));
        return image;
    }();
    return QFontMetricsF(font, &device).horizontalAdvance(text) / device.logicalDpiX();
}

QStringList Wrap(const QString& text, double inches, const QFont& font)
{
    QStringList lines;
    QString line;
    // Words are split on single blanks with empties dropped, so runs of blanks collapse to one in
    // the output.
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + S(" ") + word;
        // A word joins the line unless the widened line would exceed inches; the first word of a
        // line is always taken, so an over-wide word stands alone.
        if (!line.isEmpty() && WidthOf(longer, font) > inches) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

}  // namespace EmployeeLedger

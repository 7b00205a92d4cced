/*
 * Lays out the shared 1099 register report for one core form from a CoreRegisters::Layout. The
 * constructor looks up named labels in the page header, column header, detail, child band and
 * summary, then sets their rectangles, fonts and captions. The two print overrides first let the
 * base class set the value, then may replace it. Positions are in the report's units across a page
 * 7.5 wide.
 */
#include "forms/core/CoreRegisters.h"

#include "foundation/StringTable.h"
#include "platform/db/Table.h"

#include <optional>

namespace {

using report::Align;
using report::SansFont;

// Labels that reach the right side get kPageWidth minus their left as width: 7.5 - 6.16 = 1.34 for
// the default account column.
constexpr double kPageWidth = 7.5;
// Every placed label gets this height.
constexpr double kLine = 0.18;

// With no font given, the label keeps the font it already has; the detail and child-band labels
// rely on this.
void Place(report::Band& band, const char* name, double left, double top, double width,
           std::optional<QFont> font = std::nullopt)
{
    report::Label& label = RRegister::LabelNamed(band, QLatin1String(name));
    label.rect = QRectF(left, top, width, kLine);
    if (font)
        label.font = *font;
}

QFont Underlined(double points)
{
    QFont font = SansFont(points);
    font.setUnderline(true);
    return font;
}

// A caption with blanks on both sides: the underline runs over the column.
QString Padded(const char* caption, int before, int after)
{
    // Padded("Street Address", 19, 19) gives 19 blanks, 14 characters and 19 blanks, 52 in all, so
    // the underline stretches across the column.
    return QString(before, QLatin1Char(' ')) + QLatin1String(caption) + QString(after, QLatin1Char(' '));
}

void SetCaption(report::Band& band, const char* name, const QString& caption)
{
    RRegister::LabelNamed(band, QLatin1String(name)).text = report::Report::Text(caption);
}

}  // namespace

TrptCoreRegister::TrptCoreRegister(db::Table& returns, db::Table& client, const CoreRegisters::Layout& layout)
    : Trpt1099Register(returns, client), secondTINNotice_(layout.secondTINNotice), name1SortLine_(layout.name1SortLine)
{
    report::Report& r = Report;
    r.title = QLatin1String(layout.title);
    const double apt = layout.apartment;
    const double account = layout.account;
    const double accountWidth = kPageWidth - account;

    report::Band& header = r.PageHeader();
    const QFont plain = SansFont(9);
    const QFont bold = SansFont(9, true);
    // Top of the fourth header line, plus one line's height, plus a 0.06 gap.
    header.height = layout.headerLines[3] + kLine + 0.06;
    Place(header, "QRSysData2", 0, 0, 2, plain);
    Place(header, "QRSysData1", kPageWidth - 2, 0, 2, plain);
    const char* centred[] = {"QRSysData3", "ClientName", "lbClientInformation", "lbSubTitle"};
    // centred has four names and headerLines four entries, so both are indexed over the same
    // range.
    for (std::size_t i = 0; i < layout.headerLines.size(); ++i)
        Place(header, centred[i], 0, layout.headerLines[i], kPageWidth, bold);

    // The captions are underlined: no rule under them.
    report::Band& columns = r.ColumnHeader();
    const QFont caption = Underlined(9);
    columns.shapes.clear();
    columns.height = 0.22;
    Place(columns, "lbNameControl", 0.01, 0, 0.44, caption);
    Place(columns, "lbName", 0.46, 0, 2.27, caption);
    Place(columns, "lbTaxpayerID", layout.tin, 0, layout.street - layout.tin, caption);
    Place(columns, "lbStreet", layout.street, 0, apt - layout.street, caption);
    Place(columns, "lbApt", apt, 0, account - apt, caption);
    Place(columns, "lbAccount", account, 0, accountWidth, caption);
    SetCaption(columns, "lbName", Padded(layout.nameCaption, layout.blanksBeforeName, layout.blanksAfterName));
    SetCaption(columns, "lbStreet", Padded("Street Address", layout.streetBlanks, layout.streetBlanks));
    SetCaption(columns, "lbAccount", Padded(layout.accountCaption, layout.accountBlanks, layout.accountBlanks));

    report::Band& detail = r.Detail();
    Place(detail, "NCtrl", 0, 0, 0.45);
    Place(detail, "Name1", 0.46, 0, 2.21);
    Place(detail, "TaxpayerId", layout.tin, 0, layout.street - layout.tin);
    Place(detail, "StreetLine1", layout.street, 0, layout.streetWidth);
    Place(detail, "AptNo", apt, 0, account - apt);
    Place(detail, "AccountNo", account, 0, accountWidth);

    report::Band& second = *ChildBand1;
    Place(second, "lbVoid", 0, 0, 0.45);
    Place(second, "Name2", 0.46, 0, 2.21);
    Place(second, "lbSecondTINNotice", layout.tin, 0, layout.street - layout.tin);
    Place(second, "CityStateZip", layout.street, 0, account - layout.street);
    Place(second, "DeliveryPoint", account, 0, accountWidth);

    report::Band& summary = r.Summary();
    const QFont total = SansFont(8);
    Place(summary, "lbTotalRecords", 0.46, 0.15, 1.49, total);
    Place(summary, "TotalRecords", layout.summaryValue, 0.15, 1.5, total);
    Place(summary, "lbHashOfTIN", 0.46, 0.35, 1.49, total);
    Place(summary, "HashOfTIN", layout.summaryValue, 0.35, 1.5, total);
    // A null countCaption keeps the caption the base set.
    if (layout.countCaption)
        SetCaption(summary, "lbTotalRecords", QLatin1String(layout.countCaption));
    for (const char* value : {"TotalRecords", "HashOfTIN"})
        RRegister::LabelNamed(summary, QLatin1String(value)).align = Align::Left;
}

void TrptCoreRegister::lbSecondTINNoticePrint(QString& value)
{
    Trpt1099Register::lbSecondTINNoticePrint(value);
    // The notice replaces the base's text only when the layout keeps it and the record's flag is
    // set.
    if (secondTINNotice_ && Flag("SecondTINNotice"))
        value = QStringLiteral("2nd Notice");
}

void TrptCoreRegister::lbSubTitlePrint(QString& value)
{
    Trpt1099Register::lbSubTitlePrint(value);
    // The default index always gets string 529. The name index gets the layout's string only when
    // name1SortLine_ is nonzero. Any other index keeps the base's subtitle.
    if (table_.IndexName() == QLatin1String("IX_DEFAULT"))
        value = StringTable::Load(529);
    else if (name1SortLine_ && table_.IndexName() == QLatin1String("IX_NAME1"))
        value = StringTable::Load(name1SortLine_);
}

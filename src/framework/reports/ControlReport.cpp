/*
 * Builds a printable control report from an entry::ControlReportDesc over a returns table, one
 * detail record per return, plus a client table for the header. The constructor lays out a letter
 * portrait page and then builds the header, detail and summary bands. Most labels hold lambdas
 * that are evaluated at print time against the current returns record. Before each generation
 * ReportBeforePrint clears the running totals. Before each record DetailBand1BeforePrint assembles
 * the address lines and adds to Totals, KeyedSums and MeasureSums, which the summary cells then
 * read. If desc.instance is set, it points at this report for as long as the report exists.
 */
#include "framework/reports/ControlReport.h"
#include "platform/rtl/Text.h"

#include "foundation/Vexa.h"
#include "reports/RPreview.h"
#include "reports/RRegister.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Format.h"
#include "platform/spool/Printers.h"

#include <QPrinter>
#include <algorithm>
#include <utility>

using entry::ControlCell;
using entry::ControlItem;
using report::Align;
using report::SansFont;
using RRegister::Named;

namespace {

// The width of the page between the margins (letter, portrait).
constexpr double kPageWidth = 7.5;
// The vertical step between stacked detail lines and between summary total rows, in the same units
// as kPageWidth.
constexpr double kLinePitch = 0.18;
constexpr double kLabelHeight = 0.16;
// The default point size, used whenever a cell's points value is zero or negative.
constexpr double kDetailPoints = 9;

// Text made only of whitespace counts as blank.
bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

// Differs from ReportVariables::TotalText only in passing the text through Vexa::DollarToBlank.
QString TotalCell(const Currency& sum)
{
    QString text = ReportVariables::TotalText(sum);
    Vexa::DollarToBlank(text);
    return text;
}

QFont CellFont(const ControlCell& cell) { return SansFont(cell.points > 0 ? cell.points : kDetailPoints); }

}  // namespace

TrptControlReport::TrptControlReport(const entry::ControlReportDesc& desc, db::Table& returns, db::Table& client)
    : Totals(desc.summed, desc.hashColumn), desc_(desc), returns_(returns), client_(client)
{
    report::Report& r = Report;
    r.title = desc.title;
    r.pageSize = QPageSize(QPageSize::Letter);
    r.orientation = QPageLayout::Portrait;
    r.margins = desc.margins;
    r.firstPageHeader = true;
    r.printIfEmpty = desc.printIfEmpty;
    r.font = SansFont(kDetailPoints);
    // Binding the returns table as the data set makes the detail band print once per returns
    // record.
    r.SetDataSet(returns_);
    r.beforePrint = [this] { ReportBeforePrint(); };
    BuildHeader();
    BuildDetail();
    BuildSummary();
    // desc.instance is set last, after every band has been built.
    if (desc_.instance)
        *desc_.instance = this;
}

TrptControlReport::~TrptControlReport()
{
    // The pointer is cleared only if it still names this report, so a newer report that took it
    // over keeps it.
    if (desc_.instance && *desc_.instance == this)
        *desc_.instance = nullptr;
}

void TrptControlReport::BuildHeader()
{
    report::Report& r = Report;
    const entry::ControlHeader& h = desc_.header;
    report::Band& header = r.PageHeader();
    header.name = S("PageHeaderBand1");
    header.height = h.height;
    const QFont system = SansFont(h.systemPoints, h.systemBold);
    // The page number sits at the left edge, and the date and time end at dateRight,
    // right-aligned.
    Named(header.AddLabel({0, h.systemTop, 2.0, kLabelHeight}, r.System(report::SysData::PageNumber, S("Page ")),
                          system),
          "QRSysData2");
    Named(header.AddLabel({h.dateRight - 2.0, h.systemTop, 2.0, kLabelHeight}, r.System(report::SysData::DateTime),
                          system, Align::Right),
          "QRSysData1");
    const QFont bold = SansFont(h.linePoints, true);
    const auto centred = [&](std::size_t line) { return QRectF(h.centreLeft, h.lineTops[line], h.centreWidth, 0.17); };
    Named(header.AddLabel(centred(0), [this] { return ReportVariables::TitleLine(Report.title, client_); }, bold,
                          Align::Center),
          "QRSysData3");
    Named(header.AddLabel(centred(1), [this] { return ReportVariables::ClientNameLine(client_); }, bold, Align::Center),
          "ClientName");
    // The label starts as clientDefault, and lbClientInformationPrint may replace that text each
    // time it prints.
    if (h.centredLines > 2)
        Named(header.AddLabel(centred(2), report::Report::Text(h.clientDefault), bold, Align::Center),
              "lbClientInformation")
            .onPrint = [this](QString& v) { lbClientInformationPrint(v); };
    if (h.centredLines > 3)
        Named(header.AddLabel(centred(3), report::Report::Text(h.sortDefault), bold, Align::Center), "lbSubTitle")
            .onPrint = [this](QString& v) { lbSubTitlePrint(v); };

    // Blanks around a caption carry its underline across the column.
    QFont underlined = SansFont(kDetailPoints);
    underlined.setUnderline(true);
    const entry::ControlColumns& c = desc_.columns;
    report::Band& columns = r.ColumnHeader();
    columns.name = S("ColumnHeaderBand1");
    columns.height = desc_.columnHeaderHeight;
    // Captions supplied by the descriptor replace the four default column captions entirely.
    if (!desc_.columnCaptions.empty()) {
        for (const entry::PlacedCell& placed : desc_.columnCaptions)
            AddPlaced(columns, placed);
        return;
    }
    const auto caption = [&](double left, double right, const QString& text, Align align) {
        columns.AddLabel({left, 0, right - left, kLabelHeight}, report::Report::Text(text), underlined, align);
    };
    // Each caption spans from its own column's left edge to the next column's left edge. For
    // example, Name runs from c.flags to c.address.
    caption(c.flags, c.address, S("Name"), Align::Left);
    caption(c.address, c.address + c.addressWidth, desc_.addressCaption, Align::Left);
    caption(c.tin, c.leftLabel, S("Taxpayer ID"), Align::Left);
    caption(c.leftLabel, c.rightEdge, desc_.boxCaption, desc_.centreBoxCaption ? Align::Center : Align::Left);
}

void TrptControlReport::BuildDetail()
{
    const entry::ControlColumns& c = desc_.columns;
    report::Band* band = nullptr;
    // The first part becomes the main detail band, and each later part becomes a child of it with
    // its own name and height.
    for (const entry::ControlBand& part : desc_.bands) {
        if (!band) {
            band = &Report.Detail();
            band->name = QLatin1String(part.name);
            band->height = part.height;
            // A return's lines stay on one page.
            band->keepTogether = true;
            // Only the main band has this hook, so the address lines and totals are built once per
            // record, not once per child band.
            band->beforePrint = [this](report::Band& b, bool& print) { DetailBand1BeforePrint(b, print); };
        } else {
            band = &Report.Detail().AddChild(QLatin1String(part.name), part.height);
        }
        // A part with no lines and no cells, or one marked silver, is filled with a full-width
        // light grey rectangle.
        if ((part.lines.empty() && part.cells.empty()) || part.silver)
            band->AddShape({report::Shape::Rectangle, QRectF(0, 0, kPageWidth, part.height), 0, QColor(),
                            QColor(0xc0, 0xc0, 0xc0)});
        // Lines stack down from firstLine. For example, a firstLine of 0.02 gives tops of 0.02,
        // 0.20 and 0.38.
        double top = part.firstLine;
        for (const entry::ControlLine& line : part.lines) {
            AddCell(*band, top, line.flag, c.flags, c.address, Align::Left);
            AddCell(*band, top, line.address, c.address, c.address + c.addressWidth, Align::Left);
            AddCell(*band, top, line.tin, c.tin, c.leftLabel, Align::Left);
            // The label and the value share one span: the label is left-aligned and the value
            // right-aligned, so they sit at opposite ends.
            AddCell(*band, top, line.leftLabel, c.leftLabel, c.leftEdge, Align::Left);
            AddCell(*band, top, line.leftValue, c.leftLabel, c.leftEdge, Align::Right);
            AddCell(*band, top, line.rightLabel, c.rightLabel, c.rightEdge, Align::Left);
            AddCell(*band, top, line.rightValue, c.rightLabel, c.rightEdge, Align::Right);
            top += kLinePitch;
        }
        for (const entry::PlacedCell& placed : part.cells)
            AddPlaced(*band, placed);
    }
}

void TrptControlReport::AddPlaced(report::Band& band, const entry::PlacedCell& placed)
{
    const double points = placed.cell.points > 0 ? placed.cell.points : kDetailPoints;
    QFont font = placed.fixedPitch ? report::MonoFont(points, placed.bold) : SansFont(points, placed.bold);
    font.setUnderline(placed.underline);
    // The cell is copied into the lambda, so the text reads from this copy when it prints.
    const entry::ControlCell cell = placed.cell;
    band.AddLabel({placed.left, placed.top, placed.width, kLabelHeight}, [this, cell] { return CellText(cell); }, font,
                  placed.align);
}

void TrptControlReport::AddCell(report::Band& band, double top, const ControlCell& cell, double left, double right,
                                Align align)
{
    switch (cell.item) {
    case ControlItem::Blank:
        return;
    // A captioned cell prints cell.text from left up to captionedField, then the column's text
    // from captionedField to right. For example, with left at 1.0 and the field at 2.5, the
    // caption is 1.5 wide.
    case ControlItem::Captioned: {
        const double field = desc_.columns.captionedField;
        band.AddLabel({left, top, field - left, kLabelHeight}, report::Report::Text(QLatin1String(cell.text)),
                      CellFont(cell));
        AddCell(band, top, {ControlItem::Text, nullptr, cell.column, cell.points}, field, right, Align::Left);
        return;
    }
    // A payer state ID ignores the span it was given and uses the descriptor's state ID columns,
    // right-aligned.
    case ControlItem::PayerStateId:
        left = desc_.columns.stateIdLeft;
        right = desc_.columns.stateIdRight;
        align = Align::Right;
        break;
    case ControlItem::Amount:
    case ControlItem::StateTaxAmount:
    case ControlItem::TextRight:
        align = Align::Right;
        break;
    default:
        break;
    }
    band.AddLabel({left, top, right - left, kLabelHeight}, [this, cell] { return CellText(cell); }, CellFont(cell),
                  align);
}

void TrptControlReport::BuildSummary()
{
    const entry::ControlSummary& s = desc_.summary;
    const entry::ControlColumns& c = desc_.columns;
    report::Band& summary = Report.Summary();
    summary.name = S("SummaryBand1");
    summary.height = s.height;
    if (!s.cells.empty()) {
        for (const entry::PlacedCell& placed : s.cells)
            AddPlaced(summary, placed);
        return;
    }
    // Summary values run from valueLeft up to the Taxpayer ID column.
    const double valueWidth = c.tin - s.valueLeft;
    Named(summary.AddLabel({s.captionLeft, s.countTop, s.valueLeft - s.captionLeft, kLabelHeight},
                           report::Report::Text(S("Total recipients recorded:"))),
          "lbTotalRecords");
    Named(summary.AddLabel({s.valueLeft, s.countTop, valueWidth, kLabelHeight},
                           [this] { return QString::number(returns_.RecordCount()); }),
          "TotalRecords");
    Named(summary.AddLabel({s.captionLeft, s.hashTop, s.valueLeft - s.captionLeft, kLabelHeight},
                           report::Report::Text(S("Hash of Taxpayer ID:"))),
          "lbHashOfTIN");
    Named(summary.AddLabel({s.valueLeft, s.hashTop, valueWidth, kLabelHeight},
                           [this] { return QString::number(Totals.Hash()); }),
          "HashOfTIN");

    // Each total gets one row, and a row with no columns still moves top down. This keeps later
    // rows at their positions, for example where a blank row lines up with the other side.
    const auto rows = [&](const std::vector<entry::ControlTotal>& totals, double left, double edge) {
        // top restarts at 0 for each side, so the left and right totals line up row by row.
        double top = 0;
        for (const entry::ControlTotal& total : totals) {
            if (!total.columns.empty()) {
                QStringList boxes;
                for (const char* column : total.columns)
                    boxes << QLatin1String(column);
                summary.AddLabel({left, top, edge - left, kLabelHeight},
                                 report::Report::Text(QLatin1String(total.caption)));
                summary.AddLabel({left, top, edge - left, kLabelHeight},
                                 [this, boxes] {
                                     // The sum is built at print time, after the detail bands have
                                     // added to Totals, and it adds up every listed column.
                                     Currency sum;
                                     for (const QString& box : boxes)
                                         sum += Totals.Sum(box);
                                     return Plain(ReportVariables::TotalText(sum));
                                 },
                                 Align::Right);
            }
            top += kLinePitch;
        }
    };
    rows(s.left, c.leftLabel, c.leftEdge);
    rows(s.right, c.rightLabel, c.rightEdge);
}

void TrptControlReport::Preview() { RRegister::ShowPreview(Report); }

void TrptControlReport::Print()
{
    // The printer takes the spool module's current selection before the report is printed.
    QPrinter printer(QPrinter::HighResolution);
    spool::ApplySelection(printer);
    RPreview::PrintReport(Report, printer);
}

void TrptControlReport::ReportBeforePrint()
{
    // Every generation (a print from the preview is one more) counts from zero.
    Totals.Reset();
    KeyedSums.clear();
    MeasureSums.clear();
    // Keeps PrinterIndex in step with the printer the spool module currently has selected.
    if (PrinterIndex != spool::SelectedPrinterIndex())
        PrinterIndex = spool::SelectedPrinterIndex();
}

void TrptControlReport::DetailBand1BeforePrint(report::Band&, bool&)
{
    // A descriptor callback fills AddressLine itself. Totals are still added, but neither way of
    // closing up blank lines is applied.
    if (desc_.addressLines) {
        desc_.addressLines(returns_, AddressLine);
        Totals.Add(returns_);
        AddKeyed();
        AddMeasures();
        return;
    }
    const auto line = [this](const char* column) {
        const QString text = Text(column);
        return desc_.trimAddress ? text.trimmed() : text;
    };
    AddressLine[0] = line("Name1");
    AddressLine[1] = line("Name2");
    AddressLine[2] = line("Street");
    const QString apartment = Text("Apartment").trimmed();
    // For example, street "12 Main St", mark ", " and apartment "4B" give "12 Main St, 4B".
    // Nothing is added when the apartment is blank.
    if (desc_.apartmentOnStreet && !apartment.isEmpty())
        AddressLine[2] += desc_.apartmentMark + apartment;
    AddressLine[3] = line("Street2");
    // A foreign address uses Street3 as its last line, and any other address uses the combined
    // city, state and ZIP line.
    if (Flag("Foreign"))
        AddressLine[4] = desc_.trimForeignLine ? Text("Street3").trimmed() : Text("Street3");
    else
        AddressLine[4] = Vexa::CityStateZipWide(Text("City"), Text("State"), Text("Zip"), Text("ZipExt"));

    Totals.Add(returns_);
    AddKeyed();
    AddMeasures();

    // This is a single pass that shifts the lines up once per blank line it finds. For five lines
    // [N, "", "", C, D], index 1 shifts to give [N, "", C, D, ""]; the loop then moves to index 2,
    // so one gap stays.
    if (desc_.squeezeOnce) {
        for (std::size_t i = 1; i < AddressLine.size() - 1; ++i) {
            if (!AddressLine[i].isEmpty())
                continue;
            std::move(AddressLine.begin() + i + 1, AddressLine.end(), AddressLine.begin() + i);
            AddressLine.back().clear();
        }
        return;
    }
    // The lines under the name close up: what is left over at the end is empty.
    std::size_t next = 1;
    for (std::size_t i = 1; i < AddressLine.size(); ++i)
        if (!AddressLine[i].isEmpty())
            AddressLine[next++] = AddressLine[i];
    for (; next < AddressLine.size(); ++next)
        AddressLine[next].clear();
}

void TrptControlReport::AddKeyed()
{
    const entry::KeyedTotals& keyed = desc_.keyed;
    // Void records and descriptors without a key function add nothing to the keyed sums.
    if (!keyed.key || Flag("Void"))
        return;
    // Each pair names a code column and an amount column. Amounts whose mapped key is the same add
    // into one entry, and empty keys and zero amounts are skipped.
    for (const auto& [code, amount] : keyed.columns) {
        const QString key = keyed.key(Text(code));
        const Currency value = returns_.FieldByName(QLatin1String(amount)).AsCurrency();
        if (!key.isEmpty() && !value.IsZero())
            KeyedSums[key] += value;
    }
}

void TrptControlReport::AddMeasures()
{
    // Void records do not add to the measures, just as with the keyed sums.
    if (desc_.measures.empty() || Flag("Void"))
        return;
    for (const entry::ControlMeasure& measure : desc_.measures)
        MeasureSums[QLatin1String(measure.name)] += measure.of(returns_);
}

void TrptControlReport::lbClientInformationPrint(QString& value) const
{
    // A descriptor clientLine replaces the default logic. When it returns an empty line, the value
    // passed in, the header's clientDefault, is kept.
    if (desc_.header.clientLine) {
        const QString line = desc_.header.clientLine(client_);
        if (!line.isEmpty())
            value = line;
        return;
    }
    // The RTN is appended only when the descriptor asks for it and the client's RTN is not blank.
    value = ReportVariables::ClientTINLine(desc_.clientTINCaption, client_);
    if (desc_.clientRTN && !Blank(ClientText("RTN")))
        value += " RTN # " + ClientText("RTN");
}

void TrptControlReport::lbSubTitlePrint(QString& value) const
{
    ReportVariables::SortLineOf(returns_, desc_.sortLines, value);
}

QString TrptControlReport::CellText(const ControlCell& cell) const
{
    // Depending on the item, cell.text holds a caption, a prefix, an address line number, a
    // measure name, a format or a key.
    const QString text = QLatin1String(cell.text);
    const auto when = [](bool set, const char* shown) { return set ? QString::fromLatin1(shown) : QString(); };
    const auto prefixed = [](const QString& prefix, const QString& value) {
        return Blank(value) ? QString() : prefix + value;
    };
    switch (cell.item) {
    case ControlItem::Blank:
    case ControlItem::Captioned:
        return {};
    case ControlItem::NameControl:
        return Text("NameControl");
    case ControlItem::Void:
        return when(Flag("Void"), "VOID");
    case ControlItem::Corrected:
        // When both flags are set, CORR-C wins over CORR-G.
        return Flag("CorrectedC") ? S("CORR-C") : when(Flag("CorrectedG"), "CORR-G");
    case ControlItem::Foreign:
        return when(Flag("Foreign"), "Foreign");
    case ControlItem::DeliveryPoint:
        return prefixed(S("DP "), Text("DeliveryPoint"));
    case ControlItem::AddressLine:
        // The text holds a 1-based line number, so "1" selects AddressLine[0].
        return AddressLine.at(std::size_t(text.toInt() - 1));
    case ControlItem::Prefixed:
        return prefixed(text, Text(cell.column));
    case ControlItem::PayerStateId: {
        const QString id = Text(cell.column);
        return Blank(id) ? QString() : "[ " + id + " ]";
    }
    case ControlItem::RecipientTIN:
        // When a fallback text is given and the TIN is blank, the fallback is shown instead of the
        // formatted TIN.
        if (cell.text && Blank(Text("TIN")))
            return text;
        return ReportVariables::RecipientTIN(returns_, TruncateTIN);
    case ControlItem::W9: {
        const db::Field& date = returns_.FieldByName(S("W9Date"));
        if (date.IsNull())
            return {};
        // The date prints as mm/dd/yy after cell.text, or after "W-9 " when no text is given.
        return (cell.text ? text : S("W-9 ")) + rtl::FormatDateTime(S("mm/dd/yy"), date.AsDateTime());
    }
    case ControlItem::SecondTINNotice:
        return when(Flag("SecondTINNotice"), "2nd Notice");
    case ControlItem::CFSP:
        return prefixed(S("CFSP: "), Text("CFSP"));
    case ControlItem::DirectSales:
        return when(Flag("DirectSalesIndicator"), "DIRECT SALES INDICATOR");
    case ControlItem::Caption:
        return text;
    case ControlItem::Amount:
        return Money(cell.column);
    case ControlItem::Display: {
        const db::Field& field = returns_.FieldByName(QLatin1String(cell.column));
        return field.IsNull() ? QString() : Plain(ReportVariables::TotalText(field.AsCurrency()));
    }
    case ControlItem::Measure:
        return rtl::FloatToStr(Vexa::RoundTo(2, MeasureSums.value(text)));
    case ControlItem::Text:
    case ControlItem::TextRight:
        return Text(cell.column);
    case ControlItem::StateIncome:
        return StateWith(cell, " Income");
    case ControlItem::StateTax:
        return StateWith(cell, " Tax");
    case ControlItem::StateTaxCode:
        // This differs from StateTax only in the trailing space.
        return StateWith(cell, " Tax ");
    case ControlItem::StateTaxOrNumber:
        // When the state column is blank, the cell's own text is shown instead.
        return Blank(Text(cell.column)) ? text : StateWith(cell, " Tax ");
    case ControlItem::AmountNonZero:
        if (returns_.FieldByName(QLatin1String(cell.column)).AsCurrency().IsZero())
            return {};
        return Money(cell.column);
    case ControlItem::Computed:
        return cell.compute ? cell.compute(returns_, client_) : QString();
    case ControlItem::Count:
        return QString::number(returns_.RecordCount());
    case ControlItem::Hash:
        return QString::number(Totals.Hash());
    case ControlItem::Total:
        return Plain(TotalCell(Totals.Sum(QLatin1String(cell.column))));
    case ControlItem::TotalMoney:
        return Plain(ReportVariables::TotalText(Totals.Sum(QLatin1String(cell.column))));
    case ControlItem::TotalCount:
        // A count column is summed as Currency, and integer division of the raw value by kScale
        // drops any fraction.
        return QString::number(Totals.Sum(QLatin1String(cell.column)).Raw() / Currency::kScale);
    case ControlItem::TotalMoneyNonZero: {
        const Currency sum = Totals.Sum(QLatin1String(cell.column));
        return sum.IsZero() ? QString() : Plain(ReportVariables::TotalText(sum));
    }
    case ControlItem::TotalFloat:
        // The cell's text is the format, and the measure is looked up by the column name.
        return rtl::FormatFloat(text, MeasureSums.value(QLatin1String(cell.column)));
    case ControlItem::KeyedTotal: {
        const Currency sum = KeyedSums.value(text);
        return sum.IsZero() ? QString() : Plain(TotalCell(sum));
    }
    case ControlItem::ClientLine: {
        // This reuses the header's client-line logic, so a placed cell shows the same text as the
        // header line.
        QString line = desc_.header.clientDefault;
        lbClientInformationPrint(line);
        return line;
    }
    case ControlItem::SortLine: {
        QString line = desc_.header.sortDefault;
        lbSubTitlePrint(line);
        return line;
    }
    case ControlItem::StateTaxAmount:
        // The amount is hidden only when both the state column named by cell.text is blank and the
        // amount is zero.
        if (Blank(Text(cell.text)) && returns_.FieldByName(QLatin1String(cell.column)).AsCurrency().IsZero())
            return {};
        return Money(cell.column);
    }
    // Any item not handled above prints nothing.
    return {};
}

QString TrptControlReport::StateWith(const ControlCell& cell, const char* suffix) const
{
    const QString state = Text(cell.column);
    // A blank state prints nothing, so no bare suffix such as " Tax" appears.
    return Blank(state) ? QString() : state + QLatin1String(suffix);
}

QString TrptControlReport::Text(const char* column) const
{
    return returns_.FieldByName(QLatin1String(column)).AsString();
}

QString TrptControlReport::ClientText(const char* column) const
{
    return client_.FieldByName(QLatin1String(column)).AsString();
}

bool TrptControlReport::Flag(const char* column) const
{
    return returns_.FieldByName(QLatin1String(column)).AsBoolean();
}

QString TrptControlReport::Money(const char* column) const
{
    return Plain(ReportVariables::MoneyText(returns_.FieldByName(QLatin1String(column))));
}

QString TrptControlReport::Plain(QString money) const
{
    // Every money text passes through here, so removing commas applies to the whole report at
    // once.
    if (desc_.amountsWithoutCommas)
        Vexa::RemoveCommas(money);
    return money;
}

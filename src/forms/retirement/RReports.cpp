// The 1099-R control report: ten lines a return (the recipient, the flags,
// boxes 1 to 11 down the middle, the indicators on the right, the two state
// and locality groups at the foot), then the box totals beside the count,
// the hash, the order line and the filer's TIN.
#include "forms/retirement/RReports.h"

#include "forms/core/CoreControlReport.h"
#include "forms/retirement/RRReg.h"
#include "forms/retirement/ReportCells.h"
#include "forms/retirement/Rr.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"

namespace RReports {

namespace {

using namespace ReportCells;

// All positions are in inches. The indicator column runs from kIndicators to this edge.
constexpr double kPageWidth = 7.5;
// The box column: its caption, and its amount right-aligned against the edge.
constexpr double kBoxCaption = 3.96;
// Detail amounts fill 4.95 to 6.07, a cell 1.12 inches wide. A box caption ends at kAmountLeft
// unless the box passes a narrower right edge.
constexpr double kAmountLeft = 4.95;
constexpr double kAmountEdge = 6.07;
constexpr double kIndicators = 6.16;
// Point size for the state column's text, used by both the heads and the cells below them.
constexpr double kStatePoints = 8;

// Returns an empty string when the box is unchecked, so that indicator row stays blank.
QString TotalDistribution(const db::Table& r, const db::Table&)
{
    return Flag(r, "TotalDist") ? QStringLiteral("TOTAL DISTRIBUTION") : QString();
}

QString NotDetermined(const db::Table& r, const db::Table&)
{
    return Flag(r, "TaxableNotDetermined") ? QStringLiteral("NOT DETERMINED") : QString();
}

// Printed with a blank code too: the eye finds the missing code there.
QString DistributionCode(const db::Table& r, const db::Table&) { return QStringLiteral("DIST CODE = ") + Value(r, "DistCode"); }

QString IraSep(const db::Table& r, const db::Table&)
{
    return Flag(r, "IRASEP") ? QStringLiteral("IRA/SEP/SIMPLE") : QString();
}

// The parentheses and the sign stand also without a percentage.
QString OtherPercent(const db::Table& r, const db::Table&) { return QLatin1Char('(') + Value(r, "OtherPct") + QStringLiteral("%)"); }
// Same shape as OtherPercent: a YourPct of 25 gives "(25%)", and an empty value gives "(%)".
QString YourPercent(const db::Table& r, const db::Table&) { return QLatin1Char('(') + Value(r, "YourPct") + QStringLiteral("%)"); }

// A blank or all-space year prints nothing. A four-digit year is wrapped in parentheses with a
// space on each side.
QString RothYear(const db::Table& r, const db::Table&)
{
    const QString year = Value(r, "RothDate");
    return year.trimmed().isEmpty() ? QString() : QStringLiteral(" ( ") + year + QStringLiteral(" ) ");
}

// Group 1 reads State1 and PayerState1Number, and any other group reads the second pair. The state
// shows only when there is a payer state number: "CA" with "123" gives "CA/123", while a state
// with no number gives an empty string.
template <int group>
QString StateId(const db::Table& r, const db::Table&)
{
    const char* state = group == 1 ? "State1" : "State2";
    const QString id = Value(r, group == 1 ? "PayerState1Number" : "PayerState2Number");
    return id.isEmpty() ? QString() : Value(r, state) + QLatin1Char('/') + id;
}

// The locality text goes through Vexa::ProperCaseLower before it is printed.
template <int group>
QString Locality(const db::Table& r, const db::Table&)
{
    return Vexa::ProperCaseLower(Value(r, group == 1 ? "Local1" : "Local2"));
}

// A state and locality line: the state, its tax and distribution, the
// locality, its tax and distribution.
std::vector<PlacedCell> StateLine(int line, const char* state, const char* stateTax, const char* stateDist,
                                  QString (*locality)(const db::Table&, const db::Table&), const char* localTax,
                                  const char* localDist)
{
    // Six cells on one row, left to right. Amounts are right-aligned within their spans, and only
    // the state and locality text use kStatePoints.
    return {
        At(0.01, 0.28, line, {I::Text, nullptr, state, kStatePoints}),
        At(0.28, 0.88, line, Amount(stateTax), Align::Right),
        At(0.92, 1.71, line, Amount(stateDist), Align::Right),
        At(1.82, 2.44, line, Computed(locality, kStatePoints)),
        At(2.44, 3.02, line, Amount(localTax), Align::Right),
        At(3.06, 3.81, line, Amount(localDist), Align::Right),
    };
}

// Builds the ten detail rows, 0 to 9. Each cell is placed by its left and right edges in inches
// and a row index, and the band height of 10 pitches in ControlReport fits exactly these rows.
std::vector<PlacedCell> Detail()
{
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.58, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(0.59, 3.08, line, cell); };
    const auto tin = [](int line, ControlCell cell) { return At(3.10, 3.94, line, cell); };
    // Places the caption from kBoxCaption to captionRight, and the amount from kAmountLeft to
    // kAmountEdge when a column is given. Box 11 passes nullptr because RothYear fills that gap
    // instead.
    const auto box = [](int line, const char* caption, const char* column, double captionRight = kAmountLeft) {
        std::vector<PlacedCell> cells = {At(kBoxCaption, captionRight, line, Caption(caption))};
        if (column)
            cells.push_back(At(kAmountLeft, kAmountEdge, line, Amount(column), Align::Right));
        return cells;
    };
    const auto indicator = [](int line, ControlCell cell) { return At(kIndicators, kPageWidth, line, cell); };

    // The flag, address and TIN columns fill rows 0 to 6, and the indicators use rows 0, 1, 4, 5,
    // 8 and 9. The percent and year cells start where the captions of boxes 8, 9a,b and 11 end
    // (4.31, 4.48, 4.40), so each sits between its caption and its amount.
    std::vector<PlacedCell> cells = {
        flag(0, {I::NameControl}), address(0, Line("1")), tin(0, {I::RecipientTIN}),
        indicator(0, Computed(&TotalDistribution)),
        flag(1, {I::Void}), address(1, Line("2")), tin(1, {I::W9}), indicator(1, Computed(&NotDetermined)),
        flag(2, {I::Corrected}), address(2, Line("3")), tin(2, {I::CFSP}),
        flag(3, {I::Foreign}), address(3, Line("4")),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")), indicator(4, Computed(&DistributionCode)),
        address(5, {I::Prefixed, "ACCT: ", "Account"}), indicator(5, Computed(&IraSep)),
        address(6, {I::Prefixed, "EMAIL: ", "Email"}),
        At(4.31, kAmountLeft, 6, Computed(&OtherPercent)),
        At(4.48, kAmountLeft, 7, Computed(&YourPercent)),
        At(4.40, kAmountLeft, 9, Computed(&RothYear)),
        indicator(8, Computed(&StateId<1>)), indicator(9, Computed(&StateId<2>)),
    };
    // Copies each helper's cells onto the end of the list, keeping their order.
    const auto append = [&cells](const std::vector<PlacedCell>& more) { cells.insert(cells.end(), more.begin(), more.end()); };
    append(box(0, "Box 1", "Gross"));
    append(box(1, "Box 2a", "Taxable"));
    append(box(2, "Box 3", "Capital"));
    append(box(3, "Box 4", "Federal"));
    append(box(4, "Box 5", "Employee"));
    append(box(5, "Box 6", "NetUnreal"));
    append(box(6, "Box 8", "Other", 4.31));
    append(box(7, "Box 9a,b", "TotalEmployee", 4.48));
    append(box(8, "Box 10", "InRothRollover"));
    append(box(9, "Box 11", nullptr, 4.40));

    // The heads of the state and locality groups, underlined like the column headers.
    const struct {
        const char* text;
        double left, right, points;
    } heads[] = {{"ST", 0.01, 0.28, kStatePoints}, {"State Tax", 0.30, 1.03, 0},  {"State Dist.", 1.05, 1.82, 0},
                 {"Locality", 1.84, 2.45, 0},      {"Local Tax", 2.47, 3.18, 0},  {"Local Dist.", 3.20, 3.94, 0}};
    // The heads go on row 7, which the left columns leave free; the state groups follow on rows 8
    // and 9. Box 9a,b shares row 7 on the right.
    for (const auto& head : heads) {
        PlacedCell cell = At(head.left, head.right, 7, {I::Caption, head.text, nullptr, head.points});
        cell.underline = true;
        cells.push_back(cell);
    }
    append(StateLine(8, "State1", "State1Tax", "State1Dist", &Locality<1>, "Local1Tax", "Local1Dist"));
    append(StateLine(9, "State2", "State2Tax", "State2Dist", &Locality<2>, "Local2Tax", "Local2Dist"));
    return cells;
}

// The count and hash sit on the left, above the sort and client rows. The nine totals stack down
// the box column, starting at 0.03 and stepping by kPitch. Each cell is given as its content, then
// left, top and width.
std::vector<PlacedCell> Summary()
{
    std::vector<PlacedCell> cells = {
        {{I::Caption, "Total recipients recorded:"}, 0.59, 0.46, 1.49},
        {{I::Count}, 2.08, 0.46, 1.5},
        {{I::Caption, "Hash of Taxpayer ID:"}, 0.59, 0.65, 1.49},
        {{I::Hash}, 2.08, 0.65, 1.5},
        {{I::SortLine}, 0.59, 1.05, 3.3},
        {{I::ClientLine}, 0.59, 1.26, 3.3},
    };
    const std::pair<const char*, const char*> totals[] = {
        {"Box 1", "Gross"},     {"Box 2a", "Taxable"},       {"Box 3", "Capital"},
        {"Box 4", "Federal"},   {"Box 5", "Employee"},       {"Box 6", "NetUnreal"},
        {"Box 8", "Other"},     {"Box 9b", "TotalEmployee"}, {"Box 10", "InRothRollover"},
    };
    double top = 0.03;
    for (const auto& [caption, column] : totals) {
        cells.push_back({{I::Caption, caption}, kBoxCaption, top, kAmountLeft - kBoxCaption});
        // The total starts 0.4 inch left of kAmountLeft and is 0.4 wider, so its right edge stays
        // at 6.07 like the detail amounts while leaving room for larger sums.
        cells.push_back({{I::TotalMoney, nullptr, column}, kAmountLeft - 0.4, top, kAmountEdge - kAmountLeft + 0.4,
                         Align::Right});
        top += kPitch;
    }
    return cells;
}

}  // namespace

// Built on the first call. The returned pointer refers to a function-local static, so it stays
// valid for the whole run.
const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        // Two blanks, as the report has always been titled.
        d.title = QStringLiteral("1099-R  Control Report");
        d.clientTINCaption = QStringLiteral("Filer's TIN ");
        d.sortLines = CoreControlReport::SortLines();
        d.header.sortDefault = QStringLiteral("Sorting Preference");
        // The client's TIN and the order stand in the summary, not under the client's name.
        d.header.centredLines = 2;
        d.header.height = 0.52;
        d.trimAddress = true;
        // The nine summed columns are the nine that Summary totals. Box 11 has neither a sum nor a
        // total.
        d.summed = {"Gross",    "Taxable", "Capital",       "Federal",       "Employee",
                    "NetUnreal", "Other",  "TotalEmployee", "InRothRollover"};
        const auto caption = [](double left, double right, const char* text) {
            PlacedCell cell{{I::Caption, text, nullptr, 10}, left, 0, right - left};
            cell.underline = true;
            return cell;
        };
        // The blanks carry the underline across the columns.
        d.columnHeaderHeight = 0.22;
        d.columnCaptions = {
            caption(0.01, 0.57, "Name"),
            caption(0.59, 3.08, "              Name and Address              "),
            caption(3.10, 3.95, "Taxpayer ID"),
            caption(3.97, 6.10, "        Boxes 1, 2a, 3 - 6, 8 - 11        "),
            caption(6.16, kPageWidth, "  Indicators/State ID  "),
        };
        // Ten pitches tall, one for each detail row 0 to 9. The child band is a thin 0.01 strip
        // with no cells.
        d.bands = {
            {"DetailBand1", 10 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.01, 0, {}},
        };
        // 0.03 at the top, nine total rows and a 0.05 margin. The last total starts at 0.03 plus 8
        // pitches, so the ninth pitch holds it.
        d.summary.height = 0.03 + 9 * kPitch + 0.05;
        d.summary.cells = Summary();
        // The report fills rptR while it exists, and the factory creates a TrptR over the given
        // tables.
        d.instance = &rptR;
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptR>(returns, client);
        };
        return d;
    }();
    return &desc;
}

// The register descriptor for TrptRRegister, tied to rptRRegister.
const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptRRegister, rptRRegister>(); }

}  // namespace RReports

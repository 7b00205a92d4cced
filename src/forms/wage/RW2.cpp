/*
 * Builds, once, the description the control-report template prints W-2s from: six detail bands per
 * W-2 placed in points, two rows of column captions, a summary with the count, the SSN hash, the
 * ten amount totals and a grid of box-12 totals by code, and the page header's settings. Computed
 * cells turn flags and TINs into text, Box12TotalKey tells the template which total each box-12
 * amount adds to, and ControlAddressLines fills the address lines the Line cells print. TrptW2
 * only hands that shared description and the two tables to TrptControlReport.
 */
#include "forms/wage/RW2.h"

#include "forms/wage/ReportPoints.h"
#include "forms/wage/WageRow.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"

namespace W2Reports {

namespace {

using entry::ControlCell;
using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;

using WageRow::FieldFlag;
using WageRow::FieldText;

// The report is laid out in points on a page 8 inches wide.
constexpr double kLine = 15;  // a line of a W-2

// A cell from left to right (points) at the top of its band.
PlacedCell At(ControlCell cell, double left, double right, Align align = Align::Left, bool bold = false,
              double top = 1)
{
    // The width is right minus left, so the first amount column {166, 239} is 73 points wide;
    // every value passes through P.
    return {cell, P(left), P(top), P(right - left), align, bold};
}

ControlCell Amount(const char* column) { return {I::Amount, nullptr, column, 8}; }
ControlCell Field(const char* column, double points = 8) { return {I::Text, nullptr, column, points}; }
// Line cells carry the address line's number as text, not a column; the texts are those
// d.addressLines fills.
ControlCell Line(const char* number, double points = 8) { return {I::AddressLine, number, nullptr, points}; }
ControlCell Caption(const char* text, double points = 8) { return {I::Caption, text, nullptr, points}; }
// A computed cell gets the W-2 row and the client row; the three handlers below use only the
// first.
ControlCell Computed(QString (*compute)(const db::Table&, const db::Table&), double points = 8)
{
    return {I::Computed, nullptr, nullptr, points, compute};
}

// The amount columns of the detail lines, left to right.
constexpr std::array<std::pair<double, double>, 5> kAmounts = {
    {{166, 239}, {240, 308}, {310, 377}, {378, 435}, {437, 497}}};
// Those of the summary.
constexpr std::array<std::pair<double, double>, 5> kTotals = {
    {{161, 239}, {241, 308}, {309, 377}, {378, 435}, {436, 498}}};

// Each set flag adds its mark and a blank, and trimmed drops the last blank: Void and
// RetirementPlan give "[VOID] [RET PLAN]"; no flag gives an empty cell.
QString Indicators(const db::Table& w2, const db::Table&)
{
    QString marks;
    if (FieldFlag(w2, "Void"))
        marks += QLatin1String("[VOID] ");
    if (FieldFlag(w2, "StatutoryEmployee"))
        marks += QLatin1String("[STAT EMP] ");
    if (FieldFlag(w2, "RetirementPlan"))
        marks += QLatin1String("[RET PLAN] ");
    if (FieldFlag(w2, "ThirdPartySickPay"))
        marks += QLatin1String("[3RD PARTY]");
    return marks.trimmed();
}

QString EmployeeNumber(const db::Table& w2, const db::Table&)
{
    const QString number = Vexa::FormatW2SSN(FieldText(w2, "TINType"), FieldText(w2, "TIN"),
                                             FieldFlag(w2, "ThirdPartySickPay"), FieldFlag(w2, "AppliedFor"),
                                             Main::SuppressDashes);
    // An empty formatted number still prints, as "000-00-0000", so every W-2 shows an employee
    // number.
    return number.isEmpty() ? QStringLiteral("000-00-0000") : number;
}

QString NotSubjectToFica(const db::Table& w2, const db::Table&)
{
    return FieldFlag(w2, "NSF") ? QStringLiteral("<< NOT SUBJECT TO FICA >>") : QString();
}

// The header's client line; with no number the cell is empty rather than a bare "TIN ".
QString EmployerNumber(const db::Table& client)
{
    const QString number = Vexa::FormatW2SSN(FieldText(client, "TINType"), FieldText(client, "TIN"),
                                             FieldFlag(client, "W3ThirdPartySickPayPayer"), false,
                                             Main::SuppressDashes);
    return number.isEmpty() ? QString() : QStringLiteral("TIN ") + number;
}

// Line k (1 to 6) of a W-2: its top within the band of that line.
std::vector<PlacedCell> DetailLine(int k)
{
    std::vector<PlacedCell> cells;
    const auto amounts = [&](std::array<const char*, 5> columns) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            cells.push_back(At(Amount(columns[i]), kAmounts[i].first, kAmounts[i].second, Align::Right));
    };
    const auto box12 = [&](int slot) {
        static const char* const codes[] = {"B12Code1", "B12Code2", "B12Code3", "B12Code4"};
        static const char* const amts[] = {"B12Amt1", "B12Amt2", "B12Amt3", "B12Amt4"};
        cells.push_back(At(Field(codes[slot]), 511, 524));
        cells.push_back(At({I::AmountNonZero, nullptr, amts[slot], 8}, 524, 576, Align::Right));
    };
    const auto box14 = [&](const char* column) { cells.push_back(At(Field(column), 414, 497, Align::Right)); };
    switch (k) {
    case 1:
        cells.push_back(At(Line("1", 9), 0, 165));
        amounts({"Wages", "SSWages", "SSTax", "SSTips", "NQPlans"});
        box12(0);
        break;
    case 2:
        cells.push_back(At(Line("2"), 0, 165));
        amounts({"Federal", "MDWages", "MDTax", "AllTips", "DepCare"});
        box12(1);
        break;
    case 3:
        cells.push_back(At(Line("3"), 0, 410));
        box14("B14Line1");
        box12(2);
        break;
    case 4:
        cells.push_back(At(Line("4"), 0, 410));
        box14("B14Line2");
        box12(3);
        break;
    case 5:
        cells.push_back(At(Computed(Indicators), 0, 182));
        cells.push_back(At({I::Prefixed, "EMAIL: ", "Email", 8}, 183, 410));
        box14("B14Line3");
        break;
    case 6:
        cells.push_back(At(Computed(EmployeeNumber, 10), 0, 85, Align::Left, true));
        cells.push_back(At({I::Prefixed, "CONTROL # ", "Control", 8}, 86, 254, Align::Left, true));
        cells.push_back(At(Computed(NotSubjectToFica, 10), 255, 497, Align::Left, true));
        break;
    }
    return cells;
}

std::vector<PlacedCell> ColumnCaptions()
{
    std::vector<PlacedCell> cells;
    // Each caption starts 20 points left of its amount column, e.g. "Wages" spans 146 to 239 over
    // the amount at 166 to 239.
    const auto row = [&](double top, bool underline, std::array<const char*, 5> captions) {
        for (std::size_t i = 0; i < captions.size(); ++i) {
            PlacedCell c = At(Caption(captions[i], 10), kAmounts[i].first - 20, kAmounts[i].second, Align::Right,
                              false, top);
            c.underline = underline;
            cells.push_back(c);
        }
    };
    row(0, false, {"Wages", "SS Wages", "SS Tax", "SS Tips", "Nonqual"});
    cells.push_back(At(Caption("---- Box 12 ----", 10), 500, 576, Align::Center, false, 0));
    // Every caption at top 15 is underlined, the five here and the three added below; the row at
    // top 0 is not.
    row(15, true, {"Federal WH", "MD Wages", "MD Tax", "All Tips", "Dep Care"});
    for (PlacedCell c : {At(Caption("Employee Name and Address", 10), 0, 165, Align::Left, false, 15),
                         At(Caption("Code", 10), 504, 530, Align::Left, false, 15),
                         At(Caption("Amount", 10), 530, 576, Align::Right, false, 15)}) {
        c.underline = true;
        cells.push_back(c);
    }
    return cells;
}

std::vector<PlacedCell> Summary()
{
    // The count and the SSN hash sit at tops 2 and 16, the same tops as the two rows of totals
    // added below.
    std::vector<PlacedCell> cells = {
        At(Caption("Total employees:"), 0, 90, Align::Left, false, 2),
        At({I::Count, nullptr, nullptr, 8}, 90, 160, Align::Left, false, 2),
        At(Caption("Hash of SSN:"), 0, 90, Align::Left, false, 16),
        At({I::Hash, nullptr, nullptr, 8}, 90, 160, Align::Left, false, 16),
        At(Caption("Totals are below"), 500, 576, Align::Right, false, 16),
    };
    const auto totals = [&](double top, std::array<const char*, 5> columns) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            cells.push_back(At({I::Total, nullptr, columns[i], 8}, kTotals[i].first, kTotals[i].second, Align::Right,
                               false, top));
    };
    totals(2, {"Wages", "SSWages", "SSTax", "SSTips", "NQPlans"});
    totals(16, {"Federal", "MDWages", "MDTax", "AllTips", "DepCare"});

    PlacedCell heading = At(Caption("Box 12 Totals", 10), 0, 200, Align::Left, true, 33);
    heading.underline = true;
    cells.push_back(heading);
    // Codes I, O, U and X are summed but have no place here.
    struct GridColumn {
        double label, left, right;
        std::vector<std::pair<const char*, const char*>> codes;  // the key and its label
    };
    // Each entry is label left, amount left, amount right: the bold label fills from label to left
    // and its total from left to right.
    static const GridColumn grid[] = {
        {1, 15, 86, {{"A", "A)"}, {"B", "B)"}, {"C", "C)"}, {"D", "D)"}, {"E", "E)"}, {"F", "F)"}}},
        {129, 143, 214, {{"G", "G)"}, {"H", "H)"}, {"J", "J)"}, {"K", "K)"}, {"L", "L)"}, {"M", "M)"}}},
        {245, 258, 329, {{"N", "N)"}, {"P", "P)"}, {"Q", "Q)"}, {"R", "R)"}, {"S", "S)"}}},
        {363, 376, 447, {{"T", "T)"}, {"V", "V)"}, {"W", "W)"}, {"Y", "Y)"}, {"Z", "Z)"}}},
        {485, 504, 574, {{"AA", "AA)"}, {"BB", "BB)"}, {"DD", "DD)"}, {"EE", "EE)"}}},
    };
    for (const GridColumn& column : grid) {
        // Rows step 14 points from 47, so the six-code columns end with a row at 117 and the
        // footer line at 131 falls below them.
        double top = 47;
        for (const auto& [code, label] : column.codes) {
            cells.push_back(At({I::Caption, label, nullptr, 8}, column.label, column.left, Align::Left, true, top));
            cells.push_back(At({I::KeyedTotal, code, nullptr, 8}, column.left, column.right, Align::Right, false,
                               top));
            top += 14;
        }
    }
    cells.push_back(At(Caption("*** For state and local totals see the \"State & Local Wage Report\" on the 'File' "
                               "menu.",
                               10),
                       0, 576, Align::Left, false, 131));
    return cells;
}

}  // namespace

// Examples: " DD " gives "DD", "D" gives "D", "CC" gives "C" since it sorts between "A" and "Z",
// while "ZZ", "a" or "1" sort outside and give empty.
QString Box12TotalKey(const QString& code)
{
    const QString c = code.trimmed();
    for (const char* pair : {"AA", "BB", "DD", "EE"})
        if (c == QLatin1String(pair))
            return c;
    if (c.isEmpty() || c < QLatin1String("A") || c > QLatin1String("Z"))
        return {};
    return c.left(1);
}

void ControlAddressLines(const db::Table& w2, std::array<QString, 5>& lines)
{
    lines[0] = FieldText(w2, "EmployeeFullName").trimmed();
    lines[1] = FieldText(w2, "Street").trimmed();
    lines[2] = FieldText(w2, "Street2").trimmed();
    // A foreign address's city line is its state/postal text followed by the country code in
    // parentheses.
    lines[3] = FieldFlag(w2, "Foreign")
                   ? FieldText(w2, "ForeignStatePostalCC") + " (" + FieldText(w2, "CountryCode") + ")"
                   : Vexa::CityStateZipWide(FieldText(w2, "City"), FieldText(w2, "State"), FieldText(w2, "Zip"),
                                            FieldText(w2, "ZipExt"));
    if (lines[2].isEmpty()) {
        lines[2] = lines[3];
        lines[3] = FieldText(w2, "ForeignCountry");
    }
    // The fifth line is always left empty.
    lines[4].clear();
}

const entry::ControlReportDesc* ControlReport()
{
    // The lambda runs once, as the static's initialiser on the first call; every call returns the
    // same pointer.
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("W-2 Control Report");
        d.sortLines = {{"IX_DEFAULT", 529}, {"IX_TIN", 530}, {"IX_CONTROL", 551},
                       {"IX_STATE", 567},   {"IX_ZIP", 576}, {"IX_NAME", 552}};
        // The ten amount columns the template sums; the summary's Total cells name them.
        d.summed = {"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips", "NQPlans",
                    "DepCare"};
        d.margins = QMarginsF(0.25, 0.5, 0.25, 0.5);
        d.printIfEmpty = true;
        d.addressLines = ControlAddressLines;
        // Each W-2's four code/amount pairs are grouped by Box12TotalKey, and the summary's
        // KeyedTotal cells ask for those keys, e.g. "DD" or "A".
        d.keyed = {{{"B12Code1", "B12Amt1"}, {"B12Code2", "B12Amt2"}, {"B12Code3", "B12Amt3"}, {"B12Code4", "B12Amt4"}},
                   Box12TotalKey};

        entry::ControlHeader& h = d.header;
        h.height = P(66);
        h.systemTop = P(1);
        h.systemPoints = 10;
        h.systemBold = true;
        h.dateRight = P(522);
        h.centreLeft = P(115);
        h.centreWidth = P(346);
        h.lineTops = {P(1), P(17), P(33), P(49)};
        h.clientLine = EmployerNumber;
        h.clientDefault = QStringLiteral("Client Information");
        h.sortDefault = QStringLiteral("Sorting Preference");

        d.columnHeaderHeight = P(32);
        d.columnCaptions = ColumnCaptions();
        const char* names[] = {"DetailBand1", "ChildBand1", "ChildBand2", "ChildBand3", "ChildBand4", "ChildBand5"};
        // Band k gets DetailLine(k) and is one 15-point line tall; the last band is then set to 21
        // points, leaving 6 points after each W-2.
        for (int k = 1; k <= 6; ++k) {
            entry::ControlBand band{names[k - 1], P(kLine), 0, {}};
            band.cells = DetailLine(k);
            d.bands.push_back(band);
        }
        d.bands.back().height = P(kLine + 6);
        d.summary.height = P(150);
        d.summary.cells = Summary();
        // instance points the template at rptW2, and create builds a TrptW2 over the two tables it
        // is given.
        d.instance = &rptW2;
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptW2>(returns, client);
        };
        return d;
    }();
    return &desc;
}

}  // namespace W2Reports

// Every TrptW2 shares the one static description.
TrptW2::TrptW2(db::Table& returns, db::Table& client)
    : TrptControlReport(*W2Reports::ControlReport(), returns, client)
{
}

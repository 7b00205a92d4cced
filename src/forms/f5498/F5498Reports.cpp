// The 5498 control report: nine lines a return (the participant and its
// marks on the left, boxes 1 to 15 with their labels in two columns, the
// kind of IRA of box 7 and the RMD of box 11 in words), a silver bar between
// returns, then the count and the hash beside the box totals.
#include "forms/f5498/F5498Reports.h"

#include "forms/f5498/R5498.h"
#include "forms/f5498/R5498Reg.h"
#include "forms/retirement/ReportCells.h"
#include "platform/rtl/DateFormat.h"

namespace F5498Reports {

namespace {

using namespace ReportCells;

// The columns: the marks, the address, the TIN, then two pairs of a box
// label and its value ending at the pair's edge.
constexpr double kFlag = 0.00, kAddress = 0.60, kTin = 3.09;
constexpr double kLeftLabel = 3.91, kLeftEdge = 5.56, kRightLabel = 5.73, kRightEdge = 7.41;

// Box 7: the last kind of IRA marked, in words.
QString KindOfIRA(const db::Table& r, const db::Table&)
{
    const char* kind = nullptr;
    for (const auto& [column, text] : {std::pair{"IRAInd", "[TRADITIONAL"}, std::pair{"SEPInd", "[SEP"},
                                       std::pair{"SIMPLEInd", "[SIMPLE"}, std::pair{"RothIRAInd", "[ROTH"}})
        if (Flag(r, column))
            kind = text;
    return kind ? QLatin1String(kind) + QStringLiteral(" IRA]") : QString();
}

constexpr char kRMD[] = "RMDInd", kRMDText[] = "REQUIRED MINIMUM DISTRIBUTION FOR 2015";

QString RmdDate(const db::Table& r, const db::Table&)
{
    return rtl::DateToStrNonZero(r.FieldByName(QStringLiteral("Box12a")).AsDate());
}

QString Year(const db::Table& r, const db::Table&)
{
    const QString year = Value(r, "Box13b");
    return year.trimmed().isEmpty() ? QString() : QStringLiteral("YEAR: ") + year;
}

// A box: its label at the pair's left, its amount ending at the pair's edge.
void Box(std::vector<PlacedCell>& cells, bool right, double top, const char* label, ControlCell value)
{
    const double left = right ? kRightLabel : kLeftLabel;
    const double edge = right ? kRightEdge : kLeftEdge;
    if (label)
        cells.push_back({Caption(label), left, top, edge - left});
    cells.push_back({value, left, top, edge - left, Align::Right});
}

std::vector<PlacedCell> Detail()
{
    const auto flag = [](int line, ControlCell cell) { return At(kFlag, kAddress - 0.02, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(kAddress, kTin - 0.02, line, cell); };
    const auto tin = [](int line, ControlCell cell) { return At(kTin, kLeftLabel - 0.02, line, cell); };
    std::vector<PlacedCell> cells = {
        flag(0, {I::NameControl}),   address(0, Line("1")), tin(0, {I::RecipientTIN}),
        flag(1, {I::Void}),          address(1, Line("2")), tin(1, Computed(&W9)),
        flag(2, {I::Corrected}),     address(2, Line("3")),
        flag(3, {I::Foreign}),       address(3, Line("4")),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")),
        address(5, {I::Prefixed, "ACCT: ", "Account"}), tin(5, {I::CFSP}),
        address(6, {I::Prefixed, "EMAIL: ", "Email"}),
        // Box 11 in words, a little below the top of the last two lines.
        {Computed(&IfSet<kRMD, kRMDText>), kAddress, Top(7) + 0.09, kTin - 0.02 - kAddress},
        // Box 7 in words where a label would stand.
        At(kLeftLabel, kLeftEdge, 3, Computed(&KindOfIRA)),
        // Box 13b as its year beside 13a, 13c at the pair's edge.
        At(kRightLabel, kRightEdge, 6, Computed(&Year)),
        At(kRightLabel, kRightEdge, 6, {I::TextRight, nullptr, "Box13c"}, Align::Right),
    };
    const struct {
        int line;
        bool right;
        const char* label;
        ControlCell value;
    } boxes[] = {
        {0, false, "Box 1", Amount("IRA")},
        {0, true, "Box 2", Amount("Rollover")},
        {1, false, "Box 3", Amount("RothIRAConversion")},
        {1, true, "Box 4", Amount("Rechar")},
        {2, false, "Box 5", Amount("FairMarket")},
        {2, true, "Box 6", Amount("LifeInsurance")},
        {3, true, "Box 8", Amount("SEP")},
        {4, false, "Box 9", Amount("SIMPLE")},
        {4, true, "Box 10", Amount("RothIRA")},
        {5, false, "Box 12a", Computed(&RmdDate)},
        {5, true, "Box 12b", Amount("Box12b")},
        {6, false, "Box 13a", Amount("Box13a")},
        {7, false, "Box 14a", Amount("Box14a")},
        {7, true, "Box 14b", {I::TextRight, nullptr, "Box14b"}},
        {8, false, "Box 15a", Amount("Box15a")},
        {8, true, "Box 15b", {I::TextRight, nullptr, "Box15b"}},
    };
    for (const auto& box : boxes)
        Box(cells, box.right, Top(box.line), box.label, box.value);
    return cells;
}

std::vector<PlacedCell> Summary()
{
    std::vector<PlacedCell> cells = {
        Placed(kAddress, 2.19, 0.03, Caption("Total participants recorded:")),
        Placed(2.21, 3.71, 0.03, {I::Count}),
        Placed(kAddress, 2.19, 0.03 + kPitch, Caption("Hash of Taxpayer ID:")),
        Placed(2.21, 3.71, 0.03 + kPitch, {I::Hash}),
    };
    // The totals row by row: box 9 beside box 8, 13a beside 10, 14a beside 12b.
    const struct {
        const char* left;
        const char* leftColumn;
        const char* right;
        const char* rightColumn;
    } rows[] = {
        {"Box 1", "IRA", "Box 2", "Rollover"},       {"Box 3", "RothIRAConversion", "Box 4", "Rechar"},
        {"Box 5", "FairMarket", "Box 6", "LifeInsurance"}, {"Box 9", "SIMPLE", "Box 8", "SEP"},
        {"Box 13a", "Box13a", "Box 10", "RothIRA"},   {"Box 14a", "Box14a", "Box 12b", "Box12b"},
        {"Box 15a", "Box15a", nullptr, nullptr},
    };
    double top = 0.03;
    for (const auto& row : rows) {
        Box(cells, false, top, row.left, {I::TotalMoney, nullptr, row.leftColumn});
        if (row.right)
            Box(cells, true, top, row.right, {I::TotalMoney, nullptr, row.rightColumn});
        top += kPitch;
    }
    return cells;
}

}  // namespace

std::vector<ReportVariables::SortLine> SortLines(int name1Line)
{
    return {
        {"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530},    {"IX_APARTMENT", 532},
        {"IX_NAME1", name1Line}, {"IX_ZIP", 576},     {"IX_ACCOUNT", 543},
    };
}

QString W9(const db::Table& returns, const db::Table&)
{
    const db::Field& date = returns.FieldByName(QStringLiteral("W9Date"));
    if (date.IsNull() || rtl::DateToStrNonZero(date.AsDate()).isEmpty())
        return {};
    return QStringLiteral("W-9 ") + rtl::FormatDateTime(QStringLiteral("mm/dd/yy"), date.AsDate());
}

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("5498 Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = SortLines(544);
        d.header.sortDefault = QStringLiteral("Sorting Preference");
        d.trimAddress = true;
        d.squeezeOnce = true;
        d.summed = {"IRA", "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance", "SEP",
                    "SIMPLE", "RothIRA", "Box12b", "Box13a", "Box14a", "Box15a"};
        d.columnHeaderHeight = 0.22;
        d.columnCaptions = {
            Header(kFlag, kAddress - 0.02, "Name"),
            Header(kAddress, kTin - 0.02, "          Name and Address          "),
            Header(kTin, kLeftLabel - 0.02, "Taxpayer ID"),
            Header(kLeftLabel, kRightEdge,
                   "                           Boxes 1 - 10, 12 - 15                           "),
        };
        d.bands = {
            {"DetailBand1", 9 * kPitch, 0, {}, Detail()},
            {"ChildBand8", 0.08, 0, {}},
        };
        d.summary.height = 0.03 + 7 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rpt5498;
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<Trpt5498>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const entry::RegisterDesc* Register() { return entry::RegisterOf<Trpt5498Register, rpt5498Register>(); }

}  // namespace F5498Reports

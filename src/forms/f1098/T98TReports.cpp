// The 1098-T control report: six lines a return (the student and its marks
// on the left, the W-9S date under the TIN, the half-time and graduate marks
// and boxes 1, 4 and 6 on the first line, boxes 2, 5 and 10 on the second,
// the notes of boxes 7 and 3 below), then the count, the hash and the six
// totals in their columns.
#include "forms/f1098/T98TReports.h"

#include "forms/f1098/Rt98t.h"
#include "forms/f1098/T98Reports.h"
#include "forms/retirement/ReportCells.h"

namespace T98TReports {

namespace {

using namespace ReportCells;
using T98Reports::PlainTitle;

// The text IfSet shows in the half-time and graduate columns when the flag is set.
constexpr char kChecked[] = "[ X ]";
constexpr char kHalftime[] = "Halftime", kGraduate[] = "Graduate";
// These are char arrays rather than string literals because they are template arguments of IfSet,
// and a template argument must be an object with static storage, not a literal.
constexpr char kBox7[] = "Box7", kNextYear[] = "Box 1 or 2 includes amounts for period beginning Jan-Mar 2015";
constexpr char kBox3[] = "Box3", kMethodChanged[] = "Institution has changed its reporting method for 2014";

// The three amount columns: the right edge of boxes 1 and 2, 4 and 5, 6 and 10.
constexpr double kEdges[] = {5.86, 6.64, 7.46};

std::vector<PlacedCell> Detail()
{
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.58, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(0.60, 2.99, line, cell); };
    const auto beside = [](int line, ControlCell cell) { return At(3.01, 3.83, line, cell); };
    const auto amount = [](double left, double right, int line, const char* column) {
        return At(left, right, line, Amount(column), Align::Right);
    };
    return {
        flag(0, {I::NameControl}), address(0, Line("1")), beside(0, {I::RecipientTIN}),
        At(3.85, 4.35, 0, Computed(&IfSet<kHalftime, kChecked>), Align::Center),
        At(4.51, 5.05, 0, Computed(&IfSet<kGraduate, kChecked>), Align::Center),
        amount(5.57, kEdges[0], 0, "Box1"), amount(6.35, kEdges[1], 0, "Box4"), amount(7.17, kEdges[2], 0, "Box6"),

        flag(1, {I::Void}), address(1, Line("2")), beside(1, {I::W9, "W-9S "}),
        amount(5.57, kEdges[0], 1, "Box2"), amount(6.35, kEdges[1], 1, "Box5"), amount(7.10, kEdges[2], 1, "Box10"),

        flag(2, {I::Corrected}), address(2, Line("3")),
        flag(3, {I::Foreign}), address(3, Line("4")), At(3.85, 7.45, 3, Computed(&IfSet<kBox7, kNextYear>)),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")), At(3.85, 7.45, 4, Computed(&IfSet<kBox3, kMethodChanged>)),
        address(5, {I::Prefixed, "ACCT: ", "Account"}), At(3.01, 7.45, 5, {I::Prefixed, "EMAIL: ", "Email"}),
    };
}

// Adds a 0.04-inch offset to every line's top, so the summary starts slightly below its band's top
// edge.
std::vector<PlacedCell> Summary()
{
    constexpr double first = 0.04;
    const auto top = [](int line) { return first + Top(line); };
    std::vector<PlacedCell> cells = {
        Placed(0.60, 2.01, top(0), Caption("Total students recorded:")), Placed(2.03, 3.50, top(0), {I::Count}),
        Placed(0.60, 2.01, top(1), Caption("Hash of Taxpayer ID:")), Placed(2.03, 3.50, top(1), {I::Hash}),
    };
    // The same pairing of boxes to lines as the detail. Each total is placed from its edge minus
    // 0.78 inch to the edge itself, so the box 1 total spans 5.08 to 5.86, right-aligned under the
    // detail amounts.
    const char* const columns[2][3] = {{"Box1", "Box4", "Box6"}, {"Box2", "Box5", "Box10"}};
    for (int line = 0; line < 2; ++line)
        for (int k = 0; k < 3; ++k)
            cells.push_back(Placed(kEdges[k] - 0.78, kEdges[k], top(line), {I::TotalMoney, nullptr, columns[line][k]},
                                   Align::Right));
    return cells;
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1098-T Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = T98Reports::SortLines(550, {"IX_ACCOUNT", 543});
        d.header = T98Reports::PageHeader();
        d.trimAddress = true;
        d.squeezeOnce = true;
        d.summed = {"Box1", "Box2", "Box4", "Box5", "Box6", "Box10"};
        // The second row of captions sits one pitch below the first, matching the detail's two
        // amount lines. The header is 0.22 inch taller than that row to leave space.
        const double second = kPitch;
        d.columnHeaderHeight = second + 0.22;
        d.columnCaptions = {
            PlainTitle(5.17, 5.93, "    Box 1    "), PlainTitle(5.95, 6.71, "    Box 4    "),
            PlainTitle(6.73, 7.46, "    Box 6    "),
            Header(0.01, 0.58, "Name", second),
            Header(0.60, 2.99, "             Name and Address             ", second),
            Header(3.01, 3.80, "Taxpayer ID", second), Header(3.82, 4.47, "Half-Time", second),
            Header(4.49, 5.15, "Graduate", second), Header(5.17, 5.93, "    Box 2    ", second),
            Header(5.95, 6.71, "    Box 5    ", second), Header(6.73, 7.46, "    Box 10   ", second),
        };
        // The detail band is six pitches high to hold the six lines Detail places. The child band
        // adds a 0.12-inch gap between returns.
        d.bands = {
            {"DetailBand1", 6 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.12, 0, {}},
        };
        // The summary height is the 0.04 offset, plus the two total lines, plus a 0.05 margin.
        d.summary.height = 0.04 + 2 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rptT98T;
        // The report object is built for each run over the given returns and client tables. The
        // description itself stays a single static.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptT98T>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const CoreRegisters::Layout& RegisterLayout()
{
    static const CoreRegisters::Layout layout = [] {
        CoreRegisters::Layout l{"1098-T Register Listing", 17, 19, 5.79, 6.09, {0.03, 0.22, 0.42, 0.61}, false};
        l.summaryValue = 1.86;
        l.accountCaption = "Service Provider/Acct No";
        l.accountBlanks = 0;
        l.nameCaption = "Student's Name";
        l.countCaption = "Total students recorded:";
        l.name1SortLine = 550;
        return l;
    }();
    return layout;
}

}  // namespace T98TReports

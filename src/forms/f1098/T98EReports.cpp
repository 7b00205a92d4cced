// The 1098-E control report: six lines a return (the borrower and its marks
// on the left, the W-9S date under the TIN, box 1 and the mark of box 2 on
// the first line), then the count, the hash and the total of box 1.
#include "forms/f1098/T98EReports.h"

#include "forms/f1098/Rt98e.h"
#include "forms/f1098/T98Reports.h"
#include "forms/retirement/ReportCells.h"

namespace T98EReports {

namespace {

using namespace ReportCells;

constexpr char kBox2[] = "Box2", kChecked[] = "[ X ]";

std::vector<PlacedCell> Detail()
{
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.58, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(0.60, 3.14, line, cell); };
    const auto beside = [](int line, ControlCell cell) { return At(3.16, 4.20, line, cell); };
    return {
        flag(0, {I::NameControl}), address(0, Line("1")), beside(0, {I::RecipientTIN}),
        At(5.03, 5.31, 0, {I::Display, nullptr, "Box1"}, Align::Right),
        At(6.61, 7.20, 0, Computed(&IfSet<kBox2, kChecked>)),
        flag(1, {I::Void}), address(1, Line("2")), beside(1, {I::W9, "W-9S "}),
        flag(2, {I::Corrected}), address(2, Line("3")),
        flag(3, {I::Foreign}), address(3, Line("4")),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")),
        address(5, {I::Prefixed, "ACCT: ", "Account"}), At(3.16, 7.45, 5, {I::Prefixed, "EMAIL: ", "Email"}),
    };
}

// Both summary lines start 0.04 below the band's top. The Box1 total ends at 5.31, the right edge
// of each detail's Box1 cell, but starts at 4.73 rather than 5.03, which leaves room for a larger
// sum.
std::vector<PlacedCell> Summary()
{
    constexpr double first = 0.04;
    const auto top = [](int line) { return first + Top(line); };
    return {
        Placed(0.60, 2.10, top(0), Caption("Total borrowers recorded:")), Placed(2.12, 3.60, top(0), {I::Count}),
        Placed(4.73, 5.31, top(0), {I::TotalMoney, nullptr, "Box1"}, Align::Right),
        Placed(0.60, 2.10, top(1), Caption("Hash of Taxpayer ID:")), Placed(2.12, 3.60, top(1), {I::Hash}),
    };
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1098-E Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = T98Reports::SortLines(545, {"IX_ACCOUNT", 543});
        d.header = T98Reports::PageHeader();
        d.trimAddress = true;
        d.squeezeOnce = true;
        d.summed = {"Box1"};
        d.columnHeaderHeight = 0.22;
        d.columnCaptions = {
            Header(0.01, 0.58, "Name"), Header(0.60, 3.14, "              Name and Address              "),
            Header(3.16, 4.22, "Taxpayer ID"), Header(4.24, 5.92, "Student Loan Interest"),
            Header(5.94, 7.45, "Does NOT Include Fees"),
        };
        // The detail band is six pitches tall, one for each line Detail places; the child band
        // adds a 0.12 gap after each return.
        d.bands = {
            {"DetailBand1", 6 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.12, 0, {}},
        };
        // The 0.04 offset Summary starts from, its two lines, and 0.05 below them.
        d.summary.height = 0.04 + 2 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rptT98E;
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptT98E>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const CoreRegisters::Layout& RegisterLayout()
{
    static const CoreRegisters::Layout layout = [] {
        CoreRegisters::Layout l{"1098-E Register Listing", 15, 16, 5.81, 6.16, {0.03, 0.22, 0.42, 0.61}, false};
        l.summaryValue = 1.95;
        l.nameCaption = "Borrower's Name";
        l.countCaption = "Total borrowers recorded:";
        // The same 545 the control report passes first to SortLines.
        l.name1SortLine = 545;
        return l;
    }();
    return layout;
}

}  // namespace T98EReports

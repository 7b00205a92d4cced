// The 5498-ESA control report: six lines a return (the beneficiary and its
// marks on the left, the contributions and the rollovers in two columns
// without box labels, the account on the silver of the separator), then the
// count and the hash beside the two totals.
#include "forms/f5498/F5498EReports.h"

#include "forms/f5498/F5498Reports.h"
#include "forms/f5498/R5498e.h"
#include "forms/f5498/R5498ereg.h"
#include "forms/retirement/ReportCells.h"

namespace F5498EReports {

namespace {

using namespace ReportCells;

// These are the left edges of the columns. Each column's right edge is the next edge minus 0.02,
// so the flag column spans 0.00 to 0.57 and the address column spans 0.59 to 3.46.
constexpr double kFlag = 0.00, kAddress = 0.59, kTin = 3.48, kBox1Edge = 5.47, kBox2Edge = 7.26;

std::vector<PlacedCell> Detail()
{
    // Each helper pins a cell to one column on a given line of the five-line detail band.
    const auto flag = [](int line, ControlCell cell) { return At(kFlag, kAddress - 0.02, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(kAddress, kTin - 0.02, line, cell); };
    const auto tin = [](int line, ControlCell cell) { return At(kTin, 4.28, line, cell); };
    return {
        flag(0, {I::NameControl}),   address(0, Line("1")), tin(0, {I::RecipientTIN}),
        At(4.30, kBox1Edge, 0, Amount("Box1"), Align::Right), At(6.12, kBox2Edge, 0, Amount("Box2"), Align::Right),
        flag(1, {I::Void}),          address(1, Line("2")), tin(1, Computed(&F5498Reports::W9)),
        flag(2, {I::Corrected}),     address(2, Line("3")),
        flag(3, {I::Foreign}),       address(3, Line("4")),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")), At(3.46, kBox2Edge, 4, {I::Prefixed, "EMAIL: ", "Email"}),
    };
}

std::vector<PlacedCell> Summary()
{
    // Two rows, at 0.03 and 0.03 + kPitch: count and hash under the address column, and the two
    // totals only on the first row.
    return {
        Placed(kAddress, 2.25, 0.03, Caption("Total beneficiaries recorded:")),
        Placed(2.27, 3.77, 0.03, {I::Count}),
        Placed(kAddress, 2.25, 0.03 + kPitch, Caption("Hash of Taxpayer ID:")),
        Placed(2.27, 3.77, 0.03 + kPitch, {I::Hash}),
        Placed(4.30, kBox1Edge, 0.03, {I::TotalMoney, nullptr, "Box1"}, Align::Right),
        Placed(6.00, 7.25, 0.03, {I::TotalMoney, nullptr, "Box2"}, Align::Right),
    };
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("5498-ESA Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = F5498Reports::SortLines(580);
        d.header.sortDefault = QStringLiteral("Sorting Preference");
        d.trimAddress = true;
        d.squeezeOnce = true;
        // These sums feed the TotalMoney cells in Summary.
        d.summed = {"Box1", "Box2"};
        d.columnHeaderHeight = 0.22;
        d.columnCaptions = {
            Header(kFlag, kAddress - 0.02, "Name"),
            Header(kAddress, kTin - 0.02, "              Name and Address              "),
            Header(kTin, 4.28, "Taxpayer ID"),
            Header(4.30, 6.10, "Coverdell ESA Contributions"),
            Header(6.12, 7.50, "Rollover Contributions"),
        };
        // The detail band is five pitches tall; the account gets its own one-pitch band, which
        // makes six lines per return.
        d.bands = {
            {"DetailBand1", 5 * kPitch, 0, {}, Detail()},
            {"ChildBand5", kPitch, 0, {}, {At(kAddress, kTin - 0.02, 0, {I::Prefixed, "ACCT: ", "Account"})}, true},
        };
        // The summary is 0.03 above the first row, plus two rows, plus 0.05 below.
        d.summary.height = 0.03 + 2 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rpt5498esa;
        // Each run builds a Trpt5498esa over the returns and client tables.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<Trpt5498esa>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const entry::RegisterDesc* Register() { return entry::RegisterOf<Trpt5498eRegister, rpt5498eRegister>(); }

}  // namespace F5498EReports

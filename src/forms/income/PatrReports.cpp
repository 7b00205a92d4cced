// The 1099-PATR control report: six lines a return (the recipient and its
// marks on the left, boxes 1 to 5 down the first amount column, 6 to 10 down
// the second), then the totals beside the count and the hash.
#include "forms/income/PatrReports.h"

#include "forms/core/CoreControlReport.h"
#include "forms/income/RPatrReg.h"
#include "forms/income/Rpatr.h"
#include "forms/retirement/ReportCells.h"
#include "foundation/Vexa.h"
#include "framework/reports/RegisterListing.h"

namespace PatrReports {

namespace {

using namespace ReportCells;

// The kind of box 10's amount, as the window's upper case reads in a sentence.
QString Box10Type(const db::Table& r, const db::Table&) { return Vexa::ProperCaseLower(Value(r, "Box10Type")); }

// Detail and Summary index this table and the next one by line, 0 to 4, so each must hold exactly
// five pairs.
constexpr std::pair<const char*, const char*> kLeftBoxes[] = {
    {"Box 1", "Patronage"}, {"Box 2", "NonPatronage"}, {"Box 3", "PerUnitRetain"}, {"Box 4", "Federal"},
    {"Box 5", "Redemption"},
};
// Box 10 is the last pair: Summary uses it for the totals, but Detail places box 10 by hand.
constexpr std::pair<const char*, const char*> kRightBoxes[] = {
    {"Box 6", "DomesticDeduction"}, {"Box 7", "InvestmentCredit"}, {"Box 8", "WorkOpportunityCredit"},
    {"Box 9", "PatronAMTAdjustment"}, {"Box 10", "Box10"},
};

std::vector<PlacedCell> Detail()
{
    // Each helper fixes a column's left and right edges, so only the line and the cell vary below.
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.58, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(0.60, 3.10, line, cell); };
    const auto tin = [](int line, ControlCell cell) { return At(3.12, 3.98, line, cell); };
    std::vector<PlacedCell> cells = {
        flag(0, {I::NameControl}), address(0, Line("1")), tin(0, {I::RecipientTIN}),
        flag(1, {I::Void}), address(1, Line("2")), tin(1, {I::W9}),
        flag(2, {I::Corrected}), address(2, Line("3")), tin(2, {I::SecondTINNotice}),
        flag(3, {I::Foreign}), address(3, Line("4")), tin(3, {I::CFSP}),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")),
        address(5, {I::Prefixed, "ACCT: ", "Account"}), At(3.12, 7.45, 5, {I::Prefixed, "EMAIL: ", "Email"}),
        At(5.81, 6.60, 4, Computed(&Box10Type)),
        At(6.60, 7.44, 4, Amount("Box10"), Align::Right),
    };
    for (int line = 0; line < 5; ++line) {
        cells.push_back(At(4.00, 4.60, line, Caption(kLeftBoxes[line].first)));
        cells.push_back(At(4.60, 5.73, line, Amount(kLeftBoxes[line].second), Align::Right));
    }
    for (int line = 0; line < 4; ++line) {
        cells.push_back(At(5.81, 6.40, line, Caption(kRightBoxes[line].first)));
        cells.push_back(At(6.40, 7.45, line, Amount(kRightBoxes[line].second), Align::Right));
    }
    return cells;
}

// The totals band: the recipient count and TIN hash on the left, and the ten box totals in the
// same columns as the detail.
std::vector<PlacedCell> Summary()
{
    std::vector<PlacedCell> cells = {
        Placed(0.73, 2.32, 0.25, Caption("Total recipients recorded:")),
        Placed(2.34, 3.84, 0.25, {I::Count}),
        Placed(0.73, 2.32, 0.44, Caption("Hash of Taxpayer ID:")),
        Placed(2.34, 3.84, 0.44, {I::Hash}),
    };
    // Each summary row sits 0.03 below the detail line's Top. Box 10 gets an ordinary caption
    // here, since no type is printed beside a total.
    for (int line = 0; line < 5; ++line) {
        const double top = 0.03 + Top(line);
        cells.push_back(Placed(4.00, 4.60, top, Caption(kLeftBoxes[line].first)));
        // TotalMoney cells name the column to sum; every column named here also appears in
        // d.summed.
        cells.push_back(Placed(4.60, 5.73, top, {I::TotalMoney, nullptr, kLeftBoxes[line].second}, Align::Right));
        cells.push_back(Placed(5.81, 6.40, top, Caption(kRightBoxes[line].first)));
        cells.push_back(Placed(6.40, 7.47, top, {I::TotalMoney, nullptr, kRightBoxes[line].second}, Align::Right));
    }
    return cells;
}

}  // namespace

// The description is built once in a static. Its address serves both the Rpatr constructor and
// PatrForms, so both share one layout.
const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-PATR Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = CoreControlReport::SortLines();
        d.header.sortDefault = QStringLiteral("Sorting Preference");
        d.trimAddress = true;
        // Ten columns, one per box, including box 4's withholding.
        d.summed = {"Patronage", "NonPatronage", "PerUnitRetain", "Federal", "Redemption",
                    "DomesticDeduction", "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment", "Box10"};
        d.columnHeaderHeight = 0.22;
        // One header spans all four box columns, from 4.00 to 7.45, and is centred over them.
        PlacedCell boxes = Header(4.00, 7.45, "Boxes 1-10");
        boxes.align = Align::Center;
        d.columnCaptions = {
            Header(0.01, 0.58, "Name"), Header(0.60, 3.10, "Name and Address"),
            Header(3.12, 3.98, "Taxpayer ID"), boxes,
        };
        d.bands = {
            {"DetailBand1", 6 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.13, 0, {}},
        };
        // This height is the 0.03 offset, five total rows and 0.05 below them. It must grow if
        // Summary gains a sixth row.
        d.summary.height = 0.03 + 5 * kPitch + 0.05;
        d.summary.cells = Summary();
        // The shared template reads the running report through rptPATR.
        d.instance = &rptPATR;
        // TrptPATR fetches this same description through ControlReport(). That call happens only
        // when a report is created, after the static has been built.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptPATR>(returns, client);
        };
        return d;
    }();
    return &desc;
}

// RegisterOf binds the register class to rptPATRRegister, the global it sets while it exists.
const entry::RegisterDesc* Registers() { return entry::RegisterOf<TrptPATRRegister, rptPATRRegister>(); }

}  // namespace PatrReports

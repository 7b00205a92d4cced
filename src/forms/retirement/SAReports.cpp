// The 1099-SA control report: six lines a return (the recipient and its
// marks on the left, the amounts and the distribution code on the first
// line, the types of account one under the other at the right), then the
// totals beside the count and the hash.
#include "forms/retirement/SAReports.h"

#include "forms/core/CoreControlReport.h"
#include "forms/retirement/RMsaReg.h"
#include "forms/retirement/ReportCells.h"
#include "forms/retirement/Rmsa.h"

namespace SAReports {

namespace {

using namespace ReportCells;

// Each name and its short text are char arrays with static storage rather than string literals, so
// they can be passed as template arguments to IfSet, which a bare literal cannot be.
constexpr char kHSA[] = "Box5HSA", kHSAText[] = "HSA";
constexpr char kArcher[] = "Box5Archer", kArcherText[] = "Archer";
constexpr char kMA[] = "Box5MSA", kMAText[] = "MA";

std::vector<PlacedCell> Detail()
{
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.58, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(0.60, 2.90, line, cell); };
    const auto tin = [](int line, ControlCell cell) { return At(2.92, 3.80, line, cell); };
    return {
        flag(0, {I::NameControl}), address(0, Line("1")), tin(0, {I::RecipientTIN}),
        At(3.82, 4.48, 0, Amount("Box1"), Align::Right), At(4.61, 5.39, 0, Amount("Box2"), Align::Right),
        At(5.59, 5.79, 0, {I::Text, nullptr, "DistributionCode"}, Align::Center),
        At(5.96, 6.75, 0, Amount("Box4"), Align::Right),
        At(7.03, 7.50, 0, Computed(&IfSet<kHSA, kHSAText>)),
        flag(1, {I::Void}), address(1, Line("2")), tin(1, {I::W9}),
        At(6.98, 7.50, 1, Computed(&IfSet<kArcher, kArcherText>)),
        flag(2, {I::Corrected}), address(2, Line("3")), At(7.07, 7.50, 2, Computed(&IfSet<kMA, kMAText>)),
        flag(3, {I::Foreign}), address(3, Line("4")),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")),
        address(5, {I::Prefixed, "ACCT: ", "Account"}), At(2.92, 6.00, 5, {I::Prefixed, "EMAIL: ", "Email"}),
    };
}

// The totals are right-aligned to end at the detail columns' right edges (Box1 at 4.48, Box2 at
// 5.39, Box4 at 6.74), so each sum stands under its amounts. Box2 drops to the second row at 0.22,
// beside the hash.
std::vector<PlacedCell> Summary()
{
    return {
        Placed(0.60, 2.28, 0.03, Caption("Total recipients recorded:")),
        Placed(2.30, 3.70, 0.03, {I::Count}),
        Placed(3.60, 4.48, 0.03, {I::TotalMoney, nullptr, "Box1"}, Align::Right),
        Placed(5.86, 6.74, 0.03, {I::TotalMoney, nullptr, "Box4"}, Align::Right),
        Placed(0.60, 2.28, 0.22, Caption("Hash of Taxpayer ID:")),
        Placed(2.30, 3.70, 0.22, {I::Hash}),
        Placed(4.51, 5.39, 0.22, {I::TotalMoney, nullptr, "Box2"}, Align::Right),
    };
}

}  // namespace

// The descriptor is built once, on the first call, by the static's initializer lambda. Every
// caller gets a pointer to that same object.
const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-SA Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = CoreControlReport::SortLines();
        d.header.sortDefault = QStringLiteral("Sorting Preference");
        d.trimAddress = true;
        // These are the columns the report sums. They must match the TotalMoney cells that Summary
        // places, or a total would have no figure behind it.
        d.summed = {"Box1", "Box2", "Box4"};
        // Three rows of captions, the lowest naming every column.
        const double row[] = {0, 0.17, 0.34};
        // The lowest caption row starts at 0.34, which leaves 0.18 beneath it within the 0.52
        // header.
        d.columnHeaderHeight = 0.52;
        d.columnCaptions = {
            Header(4.61, 5.50, "Earnings on", row[0]),   Header(5.96, 6.87, "Fair Market", row[0]),
            Header(3.82, 4.59, "Gross", row[1]),         Header(4.61, 5.50, "Excess", row[1]),
            Header(5.52, 5.94, "Dist.", row[1]),         Header(5.96, 6.87, "Value on", row[1]),
            Header(6.89, 7.50, "Type of", row[1]),
            Header(0.01, 0.58, "Name", row[2]),          Header(0.60, 2.90, "Name and Address", row[2]),
            Header(2.92, 3.80, "Taxpayer ID", row[2]),   Header(3.82, 4.59, "Distribution", row[2]),
            Header(4.61, 5.50, "Contributions", row[2]), Header(5.52, 5.94, "Code", row[2]),
            Header(5.96, 6.87, "Date of Death", row[2]), Header(6.89, 7.50, "Account", row[2]),
        };
        d.bands = {
            {"DetailBand1", 6 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.07, 0, {}},
        };
        // The second summary row starts at 0.22, so the summary is that offset plus one line pitch
        // plus a 0.05 margin.
        d.summary.height = 0.22 + kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rptMSA;
        // Each run gets its own report object over the given returns and client tables. The caller
        // owns it through the unique_ptr.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptMSA>(returns, client);
        };
        return d;
    }();
    return &desc;
}

// The register descriptor comes from the RegisterOf template, instantiated with the register class
// and its instance.
const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptMSARegister, rptMSARegister>(); }

}  // namespace SAReports

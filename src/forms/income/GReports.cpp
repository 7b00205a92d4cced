// The 1099-G control report: six lines a return (the recipient on the left,
// boxes 1 to 9 in four columns, the two states and the filer's-use amount
// below them), then the box totals beside the count and the hash.
#include "forms/income/GReports.h"
#include "platform/rtl/Text.h"

#include "forms/core/CoreControlReport.h"
#include "forms/income/RG.h"
#include "forms/income/RGREG.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"
#include "reports/ReportVariables.h"
#include "platform/db/Table.h"

namespace GReports {

namespace {

using entry::ControlCell;
using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;

// Row 1 sits at 0.03. Row 2 starts at kFirstRow, and each later row is kPitch lower, so row 6 is
// at 0.21 + 0.18 × 4 = 0.93.
constexpr double kFirstRow = 0.21;
constexpr double kPitch = 0.18;
// The TIN column and the four amount columns: where their titles start and their amounts end.
constexpr double kTIN = 3.11;
// Column k runs from kColumns[k] to kEdges[k]; for example, column 0 is 4.77 − 3.98 = 0.79 wide.
constexpr double kColumns[] = {3.98, 4.88, 5.78, 6.68};
constexpr double kEdges[] = {4.77, 5.65, 6.56, 7.45};
// The state code starts inside column 0 and ends where column 1 starts, leaving the state tax to
// column 1.
constexpr double kStateCode = 4.27;

// The top of a return's row (1 to 6).
double Top(int row) { return row == 1 ? 0.03 : kFirstRow + kPitch * (row - 2); }

// The width is taken as right − left, so each caller passes the two ends of a column, not its
// width.
PlacedCell At(double left, double right, int row, ControlCell cell, Align align = Align::Left)
{
    return {cell, left, Top(row), right - left, align};
}

// An amount of column k, right-aligned against its edge.
PlacedCell AmountAt(int k, int row, ControlCell cell) { return At(kColumns[k], kEdges[k], row, cell, Align::Right); }

// An amount cell carries no caption text, only the column it reads.
constexpr ControlCell Amount(const char* column) { return {I::Amount, nullptr, column}; }
// Only capture-free functions fit the pointer, which is why the state lambdas in Detail capture
// nothing.
ControlCell Computed(QString (*compute)(const db::Table&, const db::Table&))
{
    ControlCell cell{I::Computed};
    cell.compute = compute;
    return cell;
}

// The untrimmed Box3 text is wrapped in "[ " and " ]"; a blank year prints nothing instead of
// empty brackets.
QString TaxYear(const db::Table& r, const db::Table&)
{
    const QString year = r.FieldByName(QStringLiteral("Box3")).AsString();
    return year.trimmed().isEmpty() ? QString() : QStringLiteral("[ ") + year + QStringLiteral(" ]");
}

QString TradeOrBusiness(const db::Table& r, const db::Table&)
{
    // Box8 is read as a boolean; a false flag leaves the cell empty.
    return r.FieldByName(QStringLiteral("Box8")).AsBoolean() ? S("Box 2 is trade or business income.") : QString();
}

std::vector<PlacedCell> Detail()
{
    // Flags take 0.00–0.55, the address 0.60–3.07, and the TIN runs from kTIN up to the first
    // amount column.
    const auto flag = [](int row, ControlCell cell) { return At(0.00, 0.55, row, cell); };
    const auto address = [](int row, ControlCell cell) { return At(0.60, 0.60 + 2.47, row, cell); };
    const auto tin = [](int row, ControlCell cell) { return At(kTIN, kColumns[0], row, cell); };
    // Only the foreign flag is set to 10 points.
    ControlCell foreign{I::Foreign};
    foreign.points = 10;
    // Row 1 uses column 1 for the centred tax year, between 5.16 and 5.44, so box 4 drops to row 2
    // under that caption.
    return {
        flag(1, {I::NameControl}), address(1, {I::AddressLine, "1"}), tin(1, {I::RecipientTIN}),
        AmountAt(0, 1, Amount("Box1")), At(5.16, 5.44, 1, Computed(&TaxYear), Align::Center),
        AmountAt(2, 1, Amount("Box5")), AmountAt(3, 1, Amount("Box7")),
        flag(2, {I::Void}), address(2, {I::AddressLine, "2"}), tin(2, {I::W9}),
        AmountAt(0, 2, Amount("Box2")), AmountAt(1, 2, Amount("Box4")), AmountAt(2, 2, Amount("Box6")),
        AmountAt(3, 2, Amount("Box9")),
        flag(3, {I::Corrected}), address(3, {I::AddressLine, "3"}),
        At(kStateCode, kColumns[1], 3, {I::Text, nullptr, "State1"}),
        AmountAt(1, 3, Computed([](const db::Table& r, const db::Table&) { return StateTaxText(r, "State1", "State1Tax"); })),
        AmountAt(3, 3, {I::AmountNonZero, nullptr, "BlankBox"}),
        flag(4, foreign), address(4, {I::AddressLine, "4"}), tin(4, {I::CFSP}),
        At(kStateCode, kColumns[1], 4, {I::Text, nullptr, "State2"}),
        AmountAt(1, 4, Computed([](const db::Table& r, const db::Table&) { return StateTaxText(r, "State2", "State2Tax"); })),
        flag(5, {I::DeliveryPoint}), address(5, {I::AddressLine, "5"}), At(kTIN, 7.5, 5, Computed(&TradeOrBusiness)),
        address(6, {I::Prefixed, "ACCT: ", "Account"}), At(kTIN, 7.5, 6, {I::Prefixed, "EMAIL: ", "Email"}),
    };
}

std::vector<PlacedCell> Summary()
{
    const auto total = [](int k, int line, const char* column, I item = I::TotalMoney) {
        return PlacedCell{{item, nullptr, column}, kColumns[k] - 0.4, 0.03 + kPitch * line,
                          kEdges[k] - kColumns[k] + 0.4, Align::Right};
    };
    // The count and the hash sit on the first two summary lines, and the asterisk note sits on the
    // third.
    return {
        {{I::Caption, "Total recipients recorded:"}, 0.60, 0.03, 1.45},
        {{I::Count}, 2.10, 0.03, 1.2},
        {{I::Caption, "Hash of Taxpayer ID:"}, 0.60, 0.03 + kPitch, 1.45},
        {{I::Hash}, 2.10, 0.03 + kPitch, 1.5},
        {{I::Caption, "* Reflects interest payments of less than $600"}, 0.51, 0.03 + 2 * kPitch, 3.3},
        total(0, 0, "Box1"),
        total(1, 0, "Box4"),
        total(2, 0, "Box5"),
        total(3, 0, "Box7"),
        total(0, 1, "Box2"),
        total(1, 1, "State1Tax", I::TotalMoneyNonZero),
        total(2, 1, "Box6"),
        total(3, 1, "Box9"),
        total(1, 2, "State2Tax", I::TotalMoneyNonZero),
        total(3, 2, "BlankBox", I::TotalMoneyNonZero),
    };
}

std::vector<PlacedCell> ColumnCaptions()
{
    const auto caption = [](double left, double right, int line, const char* text) {
        PlacedCell cell{{I::Caption, text, nullptr, 10}, left, kPitch * line, right - left};
        cell.underline = true;
        return cell;
    };
    return {
        caption(kColumns[0], kEdges[0], 0, "Box 1"),
        caption(kColumns[1], kEdges[1], 0, "Tax Year"),
        caption(kColumns[3], kEdges[3], 0, "Box 7"),
        caption(kColumns[0], kEdges[0], 1, "Box 2"),
        caption(kColumns[1], kEdges[1], 1, "Box 4"),
        caption(kColumns[2], kEdges[2], 1, "Box 5"),
        caption(kColumns[3], kEdges[3], 1, "Box 9"),
        caption(0.01, 0.55, 2, "Name"),
        caption(0.60, 0.60 + 2.47, 2, "Name and Address"),
        caption(kTIN, kColumns[0] - 0.05, 2, "Taxpayer ID"),
        caption(kColumns[0], kEdges[0], 2, "State 1/2"),
        caption(kColumns[1], kEdges[1], 2, "State 1/2 WH"),
        caption(kColumns[2], kEdges[2], 2, "Box 6"),
        caption(kColumns[3], kEdges[3], 2, "* Filer's Use"),
    };
}

}  // namespace

QString StateTaxText(const db::Table& returns, const char* state, const char* tax)
{
    const db::Field& amount = returns.FieldByName(QLatin1String(tax));
    // A nonzero amount is printed whether or not its state is filled.
    if (!amount.AsCurrency().IsZero())
        return ReportVariables::MoneyText(amount);
    if (returns.FieldByName(QLatin1String(state)).AsString().trimmed().isEmpty())
        return {};
    // This branch is reached only for a zero amount with a state given.
    return ReportVariables::TotalText(amount.AsCurrency());
}

const entry::ControlReportDesc* ControlReport()
{
    // The description is built once and its address is handed out on every call.
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = S("1099-G Control Report");
        d.clientTINCaption = S("TIN ");
        d.sortLines = CoreControlReport::SortLines();
        d.header.sortDefault = S("Sorting Preference");
        d.trimAddress = true;
        d.squeezeOnce = true;
        // Each column totalled in Summary appears here; a total added there without a matching
        // entry here would have nothing summed.
        d.summed = {"Box1", "Box2", "Box4", "Box5", "Box6", "Box7", "Box9", "State1Tax", "State2Tax", "BlankBox"};
        // Three caption lines at 0.18 each plus 0.02 gives 0.56.
        d.columnHeaderHeight = 3 * kPitch + 0.02;
        d.columnCaptions = ColumnCaptions();
        // The detail band is 0.21 + 5 × 0.18 = 1.11 high, which fits row 6 starting at 0.93. The
        // 0.08 child band follows each return.
        d.bands = {
            {"DetailBand1", kFirstRow + 5 * kPitch, 0, {}, Detail()},
            {"ChildBand6", 0.08, 0, {}},
        };
        // 0.03 + 3 × 0.18 + 0.05 = 0.62 covers the three summary lines.
        d.summary.height = 0.03 + 3 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rptG;
        // Each report run gets a fresh TrptG over the tables passed in, owned by the returned
        // unique_ptr.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptG>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const entry::RegisterDesc* Registers() { return entry::RegisterOf<TrptGRegister, rptGRegister>(); }

}  // namespace GReports

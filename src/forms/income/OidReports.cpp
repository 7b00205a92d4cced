// The 1099-OID control report: seven lines a return (the recipient and its
// marks on the left, boxes 1 to 6 and 8 down the first amount column, box 9,
// the description and the two states down the second), then the totals
// beside the count and the hash.
#include "forms/income/OidReports.h"

#include "forms/core/CoreControlReport.h"
#include "forms/income/ROid.h"
#include "forms/retirement/ReportCells.h"

namespace OidReports {

namespace {

using namespace ReportCells;

// Places one return's cells on seven lines. Lambdas fix each column's x range: flags 0.00 to 0.58,
// address 0.60 to 3.14, TIN 3.16 to 4.00, box caption and amount 4.02 to 5.51, and the second
// column 5.60 to 7.44. These ranges sit under the column captions that ControlReport sets.
std::vector<PlacedCell> Detail()
{
    const auto flag = [](int line, ControlCell cell) { return At(0.00, 0.58, line, cell); };
    const auto address = [](int line, ControlCell cell) { return At(0.60, 3.14, line, cell); };
    const auto tin = [](int line, ControlCell cell) { return At(3.16, 4.00, line, cell); };
    // A box caption and its amount in the first column.
    const auto box = [](int line, const char* caption, const char* column) {
        return std::vector<PlacedCell>{At(4.02, 4.60, line, Caption(caption)),
                                       At(4.60, 5.51, line, Amount(column), Align::Right)};
    };
    const auto right = [](int line, ControlCell cell) { return At(5.60, 6.50, line, cell); };
    const auto rightAmount = [](int line, ControlCell cell) { return At(6.50, 7.44, line, cell, Align::Right); };

    std::vector<PlacedCell> cells = {
        flag(0, {I::NameControl}), address(0, Line("1")), tin(0, {I::RecipientTIN}),
        right(0, Caption("Box 9")), rightAmount(0, Amount("Investment")),
        flag(1, {I::Void}), address(1, Line("2")), tin(1, {I::W9}),
        flag(2, {I::Corrected}), address(2, Line("3")), tin(2, {I::SecondTINNotice}),
        At(5.60, 7.50, 2, {I::Text, nullptr, "Description1"}),
        flag(3, {I::Foreign}), address(3, Line("4")), tin(3, {I::CFSP}),
        At(5.60, 7.50, 3, {I::Text, nullptr, "Description2"}),
        flag(4, {I::DeliveryPoint}), address(4, Line("5")),
        At(5.60, 7.50, 4, {I::Text, nullptr, "Description3"}),
        address(5, {I::Prefixed, "ACCT: ", "Account"}),
        right(5, {I::StateTax, nullptr, "State1"}), rightAmount(5, {I::StateTaxAmount, "State1", "State1Tax"}),
        address(6, {I::Prefixed, "EMAIL: ", "Email"}),
        right(6, {I::StateTax, nullptr, "State2"}), rightAmount(6, {I::StateTaxAmount, "State2", "State2Tax"}),
    };
    // Seven pairs, read by index in the loop below. The array length, the loop's bound of 7 and
    // the band height of 7 * kPitch have to agree.
    const std::pair<const char*, const char*> boxes[] = {
        {"Box 1", "Original"}, {"Box 2", "Other"},  {"Box 3", "Early"},       {"Box 4", "Federal"},
        {"Box 5", "MarketDiscount"}, {"Box 6", "AcquisitionPremium"}, {"Box 8", "OriginalUS"},
    };
    for (int line = 0; line < 7; ++line)
        for (const PlacedCell& cell : box(line, boxes[line].first, boxes[line].second))
            cells.push_back(cell);
    return cells;
}

std::vector<PlacedCell> Summary()
{
    const auto top = [](int line) { return 0.03 + Top(line); };
    std::vector<PlacedCell> cells = {
        Placed(0.60, 2.06, top(2), Caption("Total recipients recorded:")),
        Placed(2.08, 3.58, top(2), {I::Count}),
        Placed(0.60, 2.06, top(3), Caption("Hash of Taxpayer ID:")),
        Placed(2.08, 3.58, top(3), {I::Hash}),
        Placed(5.60, 6.20, top(0), Caption("Box 9")),
        Placed(6.20, 7.43, top(0), {I::TotalMoney, nullptr, "Investment"}, Align::Right),
        Placed(5.60, 6.20, top(5), Caption("State 1")),
        Placed(6.20, 7.43, top(5), {I::TotalMoney, nullptr, "State1Tax"}, Align::Right),
        Placed(5.60, 6.20, top(6), Caption("State 2")),
        Placed(6.20, 7.43, top(6), {I::TotalMoney, nullptr, "State2Tax"}, Align::Right),
    };
    const std::pair<const char*, const char*> boxes[] = {
        {"Box 1", "Original"}, {"Box 2", "Other"},  {"Box 3", "Early"},       {"Box 4", "Federal"},
        {"Box 5", "MarketDiscount"}, {"Box 6", "AcquisitionPremium"}, {"Box 8", "OriginalUS"},
    };
    for (int line = 0; line < 7; ++line) {
        cells.push_back(Placed(4.02, 4.50, top(line), Caption(boxes[line].first)));
        cells.push_back(Placed(4.50, 5.52, top(line), {I::TotalMoney, nullptr, boxes[line].second}, Align::Right));
    }
    return cells;
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-OID Control Report");
        d.clientTINCaption = QStringLiteral("TIN ");
        d.sortLines = CoreControlReport::SortLines();
        d.header.sortDefault = QStringLiteral("Sorting Preference");
        d.trimAddress = true;
        // These are the same ten columns that Summary shows as TotalMoney cells.
        d.summed = {"Original", "Other", "Early", "Federal", "MarketDiscount", "AcquisitionPremium",
                    "OriginalUS", "Investment", "State1Tax", "State2Tax"};
        d.columnHeaderHeight = 0.22;
        PlacedCell boxes = Header(4.01, 7.50, "Boxes 1-9 / State Withholding");
        boxes.align = Align::Center;
        d.columnCaptions = {
            Header(0.01, 0.58, "Name"), Header(0.60, 3.14, "Name and Address"),
            Header(3.16, 4.00, "Taxpayer ID"), boxes,
        };
        d.bands = {
            {"DetailBand1", 7 * kPitch, 0, {}, Detail()},
            {"ChildBand1", 0.04, 0, {}},
        };
        // The height is 0.03 for top()'s shift, plus seven lines, plus 0.05 below.
        d.summary.height = 0.03 + 7 * kPitch + 0.05;
        d.summary.cells = Summary();
        d.instance = &rptOID;
        // Each call makes a fresh TrptOID over the given tables and hands its ownership to the
        // caller through the unique_ptr.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptOID>(returns, client);
        };
        return d;
    }();
    return &desc;
}

}  // namespace OidReports

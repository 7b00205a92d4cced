// The 1099-S control report: a block a transferor with the name control, the
// address, the TIN and boxes 1, 2, 5 and 4 across the first line, the
// property's description below the boxes and the account or escrow number
// under the address; then the number of transferors, the totals of boxes 2
// and 5, the hash of the TINs, and at the end the order and the filer's TIN,
// which this report keeps out of its page header.
#include "forms/property/SReports.h"
#include "platform/rtl/Text.h"

#include "forms/property/RSReg.h"
#include "forms/property/Rs.h"
#include "forms/shared/ControlCells.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace SReports {

namespace {

using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;
using namespace ControlCells;

constexpr double kRow = 0.20;
constexpr double kLine = 0.18;
constexpr double kTitlePoints = 10;
constexpr double kSecondTitle = 0.17;  // top of the second line of column titles

// The columns, in inches from the left margin; the amounts end at their right edge.
constexpr Column kNameControl{0, 0.55};
constexpr Column kAddress{0.6, 2.62};
constexpr Column kTIN{3.27, 0.9};
constexpr Column kClosing{4.23, 0.8};
constexpr Column kGross{4.58, 1.1, Align::Right};
constexpr Column kTax{5.78, 1.0, Align::Right};
constexpr Column kReceive{7.15, 0.35};
constexpr Column kDescription{5.09, 2.41};
constexpr Column kAccount{1.67, 1.55};
constexpr Column kCounts{2.16, 1.5};

// Box 1 as "MM/DD/YY"; nothing for a return without one.
QString Closing(const db::Table& r, const db::Table&)
{
    const db::Field& date = r.FieldByName(S("Closing"));
    if (date.IsNull() || !date.AsDateTime().date().isValid() || date.AsDateTime().date() == rtl::ZeroDate())
        return {};
    return rtl::FormatDateTime(S("mm/dd/yy"), date.AsDateTime());
}

QString Receive(const db::Table& r, const db::Table&)
{
    return r.FieldByName(S("Receive")).AsBoolean() ? S("[ X ]") : QString();
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = S("1099-S Control Report");
        d.sortLines = {{"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
                       {"IX_NAME1", 548},   {"IX_ZIP", 576},         {"IX_ACCOUNT", 543}};
        d.clientTINCaption = S("Filer's TIN ");
        d.summed = {"Gross", "Tax"};
        d.trimAddress = true;
        d.squeezeOnce = true;
        // Only the title and the client's name under the page number; the
        // order and the filer's TIN close the report instead.
        d.header.height = 0.44;
        d.header.systemPoints = 10;
        d.header.centreLeft = 1.5;
        d.header.centreWidth = 6.02 - 1.5;
        d.header.lineTops = {0.1, 0.26, 0, 0};
        d.header.centredLines = 2;
        d.header.sortDefault = S("Sorting Preference");
        d.columnHeaderHeight = kSecondTitle + kLine + 0.02;
        const auto title = [](double left, double width, const char* text, double top = kSecondTitle) {
            PlacedCell cell = Caption({left, width}, text, kTitlePoints);
            cell.top = top;
            return cell;
        };
        d.columnCaptions = {
            title(kClosing.left, 0.8, " Date of ", 0),
            title(5.09, 0.85, "  Gross  ", 0),
            title(6.0, 0.95, "Buyer's Part", 0),
            title(0.01, 0.54, "Name"),
            title(kAddress.left, kAddress.width, "           Name and Address           "),
            title(kTIN.left, kTIN.width, "Taxpayer ID"),
            title(kClosing.left, 0.8, " Closing "),
            title(5.09, 0.85, "Proceeds"),
            title(6.0, 0.95, "of R/E Taxes"),
            title(7.06, 0.44, "Box 4"),
        };
        const auto band = [](const char* name, std::vector<PlacedCell> cells, double height = kRow) {
            return entry::ControlBand{name, height, 0, {}, std::move(cells)};
        };
        d.bands = {
            band("DetailBand1",
                 {At(kNameControl, {I::NameControl}), At(kAddress, Line("1")), At(kTIN, {I::RecipientTIN}),
                  At(kClosing, Computed(&Closing)), At(kGross, Amount("Gross")), At(kTax, Amount("Tax")),
                  At(kReceive, Computed(&Receive))},
                 kRow + 0.03),
            band("ChildBand1", {At(kNameControl, {I::Void}, 0), At(kAddress, Line("2"), 0), At(kTIN, {I::W9}, 0)}),
            band("ChildBand2", {At(kNameControl, {I::Corrected}, 0), At(kAddress, Line("3"), 0),
                                At(kDescription, Text("Description1"), 0)}),
            band("ChildBand3", {At(kNameControl, {I::Foreign}, 0), At(kAddress, Line("4"), 0),
                                At(kDescription, Text("Description2"), 0)}),
            band("ChildBand4", {At(kNameControl, {I::DeliveryPoint}, 0), At(kAddress, Line("5"), 0),
                                At(kDescription, Text("Description3"), 0)}),
            band("ChildBand5", {At({kAddress.left, kAccount.left - kAddress.left}, {I::Caption, "Account/Escrow # "}, 0),
                                At(kAccount, Text("Account"), 0), At(kDescription, Text("Description4"), 0)}),
            band("ChildBand6", {At({kAddress.left, 4.0}, {I::Prefixed, "EMAIL: ", "Email"}, 0)}),
            band("ChildBand7", {}, 0.08),
        };
        const double first = 0.10;
        const auto top = [first](int line) { return first + line * kLine; };
        const auto total = [](const char* column, const Column& c, double at) {
            return PlacedCell{{I::TotalMoney, nullptr, column}, c.left, at, c.width, c.align};
        };
        d.summary.height = top(4) + 0.1;
        d.summary.cells = {
            {{I::Caption, "Total transferors recorded:"}, kAddress.left, top(0), kCounts.left - kAddress.left},
            {{I::Count}, kCounts.left, top(0), kCounts.width},
            {{I::Caption, "Hash of Taxpayer ID:"}, kAddress.left, top(1), kCounts.left - kAddress.left},
            {{I::Hash}, kCounts.left, top(1), kCounts.width},
            total("Gross", kGross, top(0)),
            total("Tax", kTax, top(1)),
            {{I::SortLine}, kAddress.left, top(2), 4.0},
            {{I::ClientLine}, kAddress.left, top(3), 4.0},
        };
        d.instance = &rptS;
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptS>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptSRegister, rptSRegister>(); }

}  // namespace SReports

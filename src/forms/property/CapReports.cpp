// The 1099-CAP control report: a block a shareholder with the name control,
// the address, the TIN and boxes 1 to 4 on its first line; then the number
// of shareholders, the total of box 2 and the hash of the TINs. Box 2 keeps
// its "$" on every line, as the form has always printed it.
#include "forms/property/CapReports.h"

#include "forms/property/RCAPREG.h"
#include "forms/property/RCap.h"
#include "forms/shared/ControlCells.h"
#include "reports/ReportVariables.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace CapReports {

namespace {

using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;
using ControlCells::At;
using ControlCells::Column;
using ControlCells::Computed;
using ControlCells::Line;
using ControlCells::Caption;

constexpr double kLine = 0.18;

// The columns, in inches from the left margin; the titles of some stand a
// little left of what they head.
constexpr Column kNameControl{0, 0.55, Align::Left};
constexpr Column kAddress{0.6, 2.43, Align::Left};
constexpr Column kTIN{3.16, 0.88, Align::Left};
constexpr Column kDate{4.08, 0.66, Align::Left};
constexpr Column kReceipts{4.74, 0.87, Align::Right};
constexpr Column kShares{5.78, 0.52, Align::Right};
constexpr Column kClasses{6.46, 1.04, Align::Left};
constexpr Column kCount{2.3, 1.3, Align::Left};

// Box 1 in the short date format; a return without a date (imported
// without one) shows nothing there.
QString SaleDate(const db::Table& r, const db::Table&)
{
    const db::Field& date = r.FieldByName(QStringLiteral("TransactionDate"));
    if (date.IsNull() || date.AsDateTime().date() == rtl::ZeroDate())
        return {};
    return rtl::DateToStr(date.AsDateTime().date());
}

// Box 2 as the money field shows itself, "$" and all.
QString Receipts(const db::Table& r, const db::Table&)
{
    const db::Field& receipts = r.FieldByName(QStringLiteral("Receipts"));
    return receipts.IsNull() ? QString() : ReportVariables::TotalText(receipts.AsCurrency());
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-CAP Control Report");
        d.sortLines = {{"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
                       {"IX_NAME1", 583},   {"IX_ZIP", 576},         {"IX_ACCOUNT", 543}};
        d.clientTINCaption = QStringLiteral("TIN ");
        d.summed = {"Receipts"};
        d.trimAddress = true;
        d.squeezeOnce = true;
        d.columnHeaderHeight = kLine + 0.04;
        d.columnCaptions = {
            Caption({0.01, 0.54, Align::Left}, "Name"),
            Caption(kAddress, "         Name and Address         "),
            Caption(kTIN, "Taxpayer ID"),
            Caption({4.06, 0.62, Align::Left}, "  Date  "),
            Caption({kReceipts.left, kReceipts.width, Align::Left}, "   Receipts"),
            Caption({kShares.left, kShares.width, Align::Left}, "Shares"),
            Caption(kClasses, "Class of Stock"),
        };
        const auto band = [](const char* name, std::vector<PlacedCell> cells, double height = kLine) {
            return entry::ControlBand{name, height, 0, {}, std::move(cells)};
        };
        d.bands = {
            band("DetailBand1",
                 {At(kNameControl, {I::NameControl}), At(kAddress, Line("1")), At(kTIN, {I::RecipientTIN}),
                  At(kDate, Computed(&SaleDate)), At(kReceipts, Computed(&Receipts)),
                  At(kShares, {I::TextRight, nullptr, "Shares"}), At(kClasses, {I::Text, nullptr, "Classes"})},
                 kLine + 0.03),
            band("ChildBand1", {At(kNameControl, {I::Void}, 0), At(kAddress, Line("2"), 0), At(kTIN, {I::W9}, 0)}),
            band("ChildBand2", {At(kNameControl, {I::Corrected}, 0), At(kAddress, Line("3"), 0)}),
            band("ChildBand3", {At(kNameControl, {I::Foreign}, 0), At(kAddress, Line("4"), 0)}),
            band("ChildBand4", {At(kNameControl, {I::DeliveryPoint}, 0), At(kAddress, Line("5"), 0)}),
            band("ChildBand5", {{{I::Prefixed, "ACCT: ", "Account"}, kAddress.left, 0, kAddress.width},
                                {{I::Prefixed, "EMAIL: ", "Email"}, kTIN.left, 0, 4.3}}),
            band("ChildBand6", {}, 0.12),
        };
        d.summary.height = 0.10 + 2 * kLine + 0.1;
        d.summary.cells = {
            {{I::Caption, "Total shareholders recorded:"}, kAddress.left, 0.10, 1.7},
            {{I::Count}, kCount.left, 0.10, kCount.width},
            {{I::Caption, "Hash of Taxpayer ID:"}, kAddress.left, 0.10 + kLine, 1.7},
            {{I::Hash}, kCount.left, 0.10 + kLine, kCount.width},
            {{I::TotalMoney, nullptr, "Receipts"}, kReceipts.left, 0.10, kReceipts.width, Align::Right},
        };
        d.instance = &rptCAP;
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptCAP>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptCAPRegister, rptCAPRegister>(); }

}  // namespace CapReports

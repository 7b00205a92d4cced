// The 1099-A control report: a block a borrower with the name control, the
// address, the TIN, boxes 1, 2, 4 and 5 and the description of box 6 under
// box 2; then the number of borrowers, the totals of boxes 2 and 4 and the
// hash of the TINs.
#include "forms/property/AReports.h"

#include "forms/property/RAReg.h"
#include "forms/property/Ra.h"
#include "forms/shared/ControlCells.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace AReports {

namespace {

using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;

// The height of one printed line in inches. Band heights, the column header and the summary rows
// are built from it with small offsets.
constexpr double kLine = 0.18;

// The columns, in inches from the left margin.
using ControlCells::Column;
// Each column is a left edge and a width in inches plus an alignment. kAddress ends at 3.15 and
// kTIN starts at 3.2, so neighbours leave small gaps, except that kFairMarket ends at 7.0 just
// where kLiable begins.
constexpr Column kNameControl{0, 0.55, Align::Left};
constexpr Column kAddress{0.6, 2.55, Align::Left};
constexpr Column kTIN{3.2, 0.85, Align::Left};
constexpr Column kDate{4.1, 0.7, Align::Left};
constexpr Column kBalance{4.85, 1.2, Align::Right};
constexpr Column kFairMarket{6.1, 0.9, Align::Right};
constexpr Column kLiable{7.0, 0.5, Align::Left};

using ControlCells::Amount;
using ControlCells::At;
using ControlCells::Caption;
using ControlCells::Computed;
using ControlCells::Line;
using ControlCells::Text;

// Box 1 in two-digit years; a return without a date (restored from an old
// backup) shows nothing there.
QString Acquired(const db::Table& r, const db::Table&)
{
    // The client table goes unread. A null field and the zero date both print blank, and March 15,
    // 2014 prints as 03/15/14.
    const db::Field& acquired = r.FieldByName(QStringLiteral("Acquired"));
    if (acquired.IsNull() || acquired.AsDateTime().date() == rtl::ZeroDate())
        return {};
    return rtl::FormatDateTime(QStringLiteral("mm/dd/yy"), acquired.AsDateTime());
}

QString Liable(const db::Table& r, const db::Table&)
{
    // Both answers are seven characters with the word centred, so they line up in the half-inch
    // Liable column.
    return r.FieldByName(QStringLiteral("Responsible")).AsBoolean() ? QStringLiteral("  YES  ")
                                                                      : QStringLiteral("  NO   ");
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    // Built once, on the first call; every caller gets a pointer to this same static description.
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = QStringLiteral("1099-A Control Report");
        d.sortLines = {{"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
                       {"IX_NAME1", 545},   {"IX_ZIP", 576},         {"IX_ACCOUNT", 543}};
        d.clientTINCaption = QStringLiteral("TIN ");
        // The same two fields the summary's TotalMoney cells total.
        d.summed = {"Balance", "FairMarket"};
        d.trimAddress = true;
        d.squeezeOnce = true;
        d.columnHeaderHeight = kLine + 0.04;
        d.columnCaptions = {
            Caption(kNameControl, "Name"),
            Caption(kAddress, "          Name and Address          "),
            Caption(kTIN, "Taxpayer ID"),
            Caption(kDate, "   Date   "),
            Caption(kBalance, "Balance Outstanding"),
            Caption(kFairMarket, "  Fair Market  "),
            Caption(kLiable, "Liable"),
        };
        // Makes a band of the given cells, one line high unless a height is passed, with the other
        // band fields left zero or empty.
        const auto band = [](const char* name, std::vector<PlacedCell> cells, double height = kLine) {
            return entry::ControlBand{name, height, 0, {}, std::move(cells)};
        };
        // A borrower prints as a 0.21-inch detail band and six child bands. Description1 and
        // Description2 start at kBalance's left edge and run 2.2 inches, to 7.05, across both
        // amount columns. The empty last band leaves 0.09 inch before the next borrower.
        d.bands = {
            band("DetailBand1",
                 {At(kNameControl, {I::NameControl}), At(kAddress, Line("1")), At(kTIN, {I::RecipientTIN}),
                  At(kDate, Computed(&Acquired)), At(kBalance, Amount("Balance")),
                  At(kFairMarket, Amount("FairMarket")), At(kLiable, Computed(&Liable))},
                 kLine + 0.03),
            band("ChildBand1", {At(kNameControl, {I::Void}, 0), At(kAddress, Line("2"), 0), At(kTIN, {I::W9}, 0)}),
            band("ChildBand2", {At(kNameControl, {I::Corrected}, 0), At(kAddress, Line("3"), 0),
                                {Text("Description1"), kBalance.left, 0, 2.2, Align::Left}}),
            band("ChildBand3", {At(kNameControl, {I::Foreign}, 0), At(kAddress, Line("4"), 0),
                                {Text("Description2"), kBalance.left, 0, 2.2, Align::Left}}),
            band("ChildBand4", {At(kNameControl, {I::DeliveryPoint}, 0), At(kAddress, Line("5"), 0)}),
            band("ChildBand5", {{{I::Prefixed, "ACCT: ", "Account"}, kAddress.left, 0, 2.55},
                                {{I::Prefixed, "EMAIL: ", "Email"}, kTIN.left, 0, 4.3}}),
            band("ChildBand6", {}, 0.09),
        };
        // Two rows, at 0.10 and 0.28 inch, then 0.1 inch below the second: 0.56 inch in all.
        d.summary.height = 0.10 + 2 * kLine + 0.1;
        d.summary.cells = {
            {{I::Caption, "Total borrowers recorded:"}, 0, 0.10, 1.7},
            {{I::Count}, 1.7, 0.10, 1.0},
            {{I::Caption, "Hash of Taxpayer ID:"}, 0, 0.10 + kLine, 1.7},
            {{I::Hash}, 1.7, 0.10 + kLine, 1.3},
            {{I::TotalMoney, nullptr, "Balance"}, kBalance.left, 0.10, kBalance.width, Align::Right},
            {{I::TotalMoney, nullptr, "FairMarket"}, kFairMarket.left, 0.10, kFairMarket.width, Align::Right},
        };
        d.instance = &rptA;
        // Makes a new report over the two tables on each call and hands ownership to the caller.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptA>(returns, client);
        };
        return d;
    }();
    return &desc;
}

// The register listing comes from the shared template, given its report class and instance.
const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptARegister, rptARegister>(); }

}  // namespace AReports

// The 1099-C control report: a block a debtor with the name control, the
// address, the TIN, boxes 1, 2, 3, 7 and 6 across the first line, the debt's
// description and box 5 below; then the number of debtors, the totals of
// boxes 2, 7 and 3 and the hash of the TINs.
#include "forms/property/CReports.h"
#include "platform/rtl/Text.h"

#include "forms/property/RCREG.h"
#include "forms/property/Rc.h"
#include "forms/shared/ControlCells.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace CReports {

namespace {

using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;
using namespace ControlCells;

// Height in inches of one report line: every child band defaults to it, the detail band adds 0.03,
// and the two summary rows are spaced by it.
constexpr double kLine = 0.18;
constexpr double kTitlePoints = 10;

// The columns, in inches from the left margin; the amounts end at their right edge.
constexpr Column kNameControl{0, 0.55};
constexpr Column kAddress{0.6, 2.15};
constexpr Column kTIN{2.98, 0.9};
constexpr Column kDate{3.92, 0.8};
constexpr Column kAmount{4.37, 1.0, Align::Right};
constexpr Column kInterest{5.27, 0.9, Align::Right};
constexpr Column kFairMarket{6.09, 0.9, Align::Right};
constexpr Column kECode{7.17, 0.22, Align::Center};
// Starts at the date column and spans 3.55 inches, to 7.47. The descriptions, the box 5 sentence
// and the email therefore run across the date, amount and ECode columns.
constexpr Column kBoxLines{3.92, 3.55};
constexpr Column kCounts{2.06, 1.5};

// The titles, each padded across its column.
constexpr Column kNameTitle{0.01, 0.55};
// The titles sit at their own offsets rather than on the data columns. For example, the amount
// title starts at 4.75, while the amounts fill 4.37 to 5.37 and end at its right edge.
constexpr Column kAmountTitle{4.75, 0.74};
constexpr Column kInterestTitle{5.51, 0.77};
constexpr Column kFairMarketTitle{6.3, 0.76};
constexpr Column kECodeTitle{7.08, 0.42};

// A date of the return; nothing for a return without one (an import or a
// restore can bring one in without its box 1).
QString DateOf(const db::Table& r, const char* column)
{
    const db::Field& date = r.FieldByName(QLatin1String(column));
    // Both a null field and a field holding the zero date give an empty string, so the report
    // shows a blank instead of a meaningless date.
    if (date.IsNull() || date.AsDateTime().date() == rtl::ZeroDate())
        return {};
    return rtl::FormatDateTime(S("mm/dd/yyyy"), date.AsDateTime());
}

QString Canceled(const db::Table& r, const db::Table&) { return DateOf(r, "Canceled"); }

QString W9(const db::Table& r, const db::Table&)
{
    const QString date = DateOf(r, "W9Date");
    // The prefix is added only when a date exists, so a return without a W-9 date leaves the cell
    // empty rather than showing a bare "W-9 ".
    return date.isEmpty() ? QString() : S("W-9 ") + date;
}

QString Foreign(const db::Table& r, const db::Table&)
{
    return r.FieldByName(S("Foreign")).AsBoolean() ? S("(Foreign)") : QString();
}

QString Liable(const db::Table& r, const db::Table&)
{
    return r.FieldByName(S("Liable")).AsBoolean() ? S("The debtor was personally liable for repayment of the debt")
                                                  : QString();
}

}  // namespace

const entry::ControlReportDesc* ControlReport()
{
    // Built once on the first call; the returned pointer refers to this static and stays valid for
    // the rest of the run.
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = S("1099-C Control Report");
        d.sortLines = {{"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
                       {"IX_NAME1", 546},   {"IX_ZIP", 576},         {"IX_ACCOUNT", 543}};
        d.clientTINCaption = S("TIN ");
        // These are the three money columns that the summary's totals below draw on.
        d.summed = {"Amount", "Interest", "FairMarket"};
        d.trimAddress = true;
        d.squeezeOnce = true;
        d.header.systemPoints = 10;
        d.header.centreLeft = 1.5;
        // The centred header runs from 1.5 to 6.02 inches, a width of 4.52.
        d.header.centreWidth = 6.02 - 1.5;
        d.columnCaptions = {
            Caption(kNameTitle, "Name", kTitlePoints),
            Caption(kAddress, "        Name and Address        ", kTitlePoints),
            Caption(kTIN, "Taxpayer ID", kTitlePoints),
            Caption(kDate, "   Date   ", kTitlePoints),
            Caption(kAmountTitle, "  Amount  ", kTitlePoints),
            Caption(kInterestTitle, "  Interest  ", kTitlePoints),
            Caption(kFairMarketTitle, "Fair Market", kTitlePoints),
            Caption(kECodeTitle, "ECode", kTitlePoints),
        };
        // Bands default to one line's height; the other ControlBand members stay zero or empty.
        const auto band = [](const char* name, std::vector<PlacedCell> cells, double height = kLine) {
            return entry::ControlBand{name, height, 0, {}, std::move(cells)};
        };
        // For each return the bands print in this order: the detail line, then five child lines,
        // then an empty 0.12-inch band that leaves a gap before the next debtor.
        d.bands = {
            band("DetailBand1",
                 {At(kNameControl, {I::NameControl}), At(kAddress, Line("1")), At(kTIN, {I::RecipientTIN}),
                  At(kDate, Computed(&Canceled)), At(kAmount, Amount("Amount")), At(kInterest, Amount("Interest")),
                  At(kFairMarket, Amount("FairMarket")), At(kECode, Text("ECode"))},
                 kLine + 0.03),
            band("ChildBand1", {At(kNameControl, {I::Void}, 0), At(kAddress, Line("2"), 0), At(kTIN, Computed(&W9), 0),
                                At(kBoxLines, Text("Description1"), 0)}),
            band("ChildBand2", {At(kNameControl, {I::Corrected}, 0), At(kAddress, Line("3"), 0),
                                At(kBoxLines, Text("Description2"), 0)}),
            band("ChildBand3", {At(kNameControl, Computed(&Foreign), 0), At(kAddress, Line("4"), 0),
                                At(kBoxLines, Text("Description3"), 0)}),
            band("ChildBand4", {At(kNameControl, {I::DeliveryPoint}, 0), At(kAddress, Line("5"), 0),
                                At(kBoxLines, Computed(&Liable), 0)}),
            band("ChildBand5", {At(kAddress, {I::Prefixed, "ACCT: ", "Account"}, 0),
                                At(kBoxLines, {I::Prefixed, "EMAIL: ", "Email"}, 0)}),
            band("ChildBand6", {}, 0.12),
        };
        // The summary's two rows sit at 0.10 and 0.28 inch, and its height comes to 0.28 + 0.18 +
        // 0.1 = 0.56 inch.
        const double first = 0.10, second = first + kLine;
        // Places a total in the given row at the column's left edge, width and alignment.
        const auto total = [](I item, const char* column, const Column& c, double top) {
            return PlacedCell{{item, nullptr, column}, c.left, top, c.width, c.align};
        };
        d.summary.height = second + kLine + 0.1;
        // The Amount total uses its own column starting at 4.38, not kAmount. Interest is totalled
        // with TotalMoneyNonZero on the second row, beside the hash.
        d.summary.cells = {
            {{I::Caption, "Total debtors recorded:"}, kAddress.left, first, kCounts.left - kAddress.left},
            {{I::Count}, kCounts.left, first, kCounts.width},
            {{I::Caption, "Hash of Taxpayer ID:"}, kAddress.left, second, kCounts.left - kAddress.left},
            {{I::Hash}, kCounts.left, second, kCounts.width},
            total(I::TotalMoney, "Amount", {4.38, 1.0, Align::Right}, first),
            total(I::TotalMoney, "FairMarket", kFairMarket, first),
            total(I::TotalMoneyNonZero, "Interest", kInterest, second),
        };
        d.instance = &rptC;
        // Each call makes a new TrptC over the given returns and client tables, and the caller
        // owns it through the unique_ptr.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptC>(returns, client);
        };
        return d;
    }();
    return &desc;
}

// The register's description comes from the shared template instantiated with the register's type
// and its instance.
const entry::RegisterDesc* Register() { return entry::RegisterOf<TrptCRegister, rptCRegister>(); }

}  // namespace CReports

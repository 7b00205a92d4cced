// The 1099-K control report: seven rows a return (the payee, the boxes 1a,
// 4 and 3 down the middle, the months in two columns, the PSE and the states
// at the foot), then the totals of every month and state beside the count,
// the hash, the transactions and the client's default PSE.
#include "forms/income/KReports.h"
#include "platform/rtl/Text.h"

#include "forms/income/KRecordRules.h"
#include "forms/income/RK.h"
#include "forms/income/RKReg.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "framework/reports/RegisterListing.h"
#include "reports/ReportVariables.h"
#include "platform/db/Table.h"

namespace KReports {

namespace {

using entry::ControlCell;
using entry::PlacedCell;
using I = entry::ControlItem;
using report::Align;

// Step between detail rows; Top(3) gives 0.60. The detail band is seven of these high.
constexpr double kRow = 0.20;
constexpr double kTotalRow = 0.18;
constexpr double kCaptionPoints = 10;
// The superscript one of the merchant code and its footnote.
const QChar kSuperscriptOne(0x00B9);

// Where the columns stand and where right-aligned ones end.
constexpr double kFlags = 0.00, kAddress = 0.60, kAddressWidth = 2.37, kTIN = 2.99;
// The box column runs from 3.84 to 4.82. Right-aligned amounts end at 4.82, giving a width of
// 0.98.
constexpr double kBoxLeft = 3.84, kBoxEdge = 4.82;
// January to June fill 4.92–6.13, and July to December fill 6.25–7.46.
constexpr double kMonthLeft = 4.92, kMonthEdge = 6.13, kLaterLeft = 6.25, kLaterEdge = 7.46;

double Top(int row) { return kRow * row; }

// Turns a left and right edge into the left-and-width form of PlacedCell. The top comes from the
// row number.
PlacedCell At(double left, double right, int row, ControlCell cell, Align align = Align::Left)
{
    return {cell, left, Top(row), right - left, align};
}

// Wraps a function of the return row and the client row as a computed cell. The point size stays 0
// unless one is given.
ControlCell Computed(QString (*compute)(const db::Table&, const db::Table&), double points = 0)
{
    ControlCell cell{I::Computed};
    cell.compute = compute;
    cell.points = points;
    return cell;
}

QString Text(const db::Table& table, const char* column) { return table.FieldByName(S(column)).AsString(); }
bool Flag(const db::Table& table, const char* column) { return table.FieldByName(S(column)).AsBoolean(); }

// Shares MerchantCodeText, so this cell carries the same superscript mark that Footnote explains.
QString MerchantCode(const db::Table& r, const db::Table&) { return MerchantCodeText(Text(r, "MCC")); }

// The count is shown as the field's text, not through an amount mask.
QString Count(const db::Table& r, const db::Table&) { return Text(r, "NumTrx"); }

QString Kind(const db::Table& r, const db::Table&)
{
    // TypeTP is tested first, so a row with both marks shows "(3RD PARTY)". A row with neither
    // shows nothing.
    if (Flag(r, "TypeTP"))
        return S("(3RD PARTY)");
    return Flag(r, "TypePC") ? S("(PAY CARD)") : QString();
}

QString CombinedState(const db::Table& r, const db::Table&)
{
    const QString state = Text(r, "CFSP").trimmed();
    // Emptiness is tested on the trimmed value, but the untrimmed value is printed.
    return state.isEmpty() ? QString() : S("CFSP: ") + Text(r, "CFSP");
}

// The PSE that files the return: the filer itself, or the one the return shows.
QString Pse(const db::Table& r, const db::Table& client)
{
    // For a PSE filer, PseOf leaves the return's PSENameToUse and PSEPhoneToUse empty. The line
    // therefore takes the client's own name and question telephone instead.
    if (Flag(client, "T99KPSE"))
        return S("PSE: ") + Text(client, "Name1") + S(" / ") + Text(client, "TelephoneForQuestions");
    return S("PSE: ") + Text(r, "PSENameToUse") + S(" / ") + Text(r, "PSEPhoneToUse");
}

QString SecondNotice(const db::Table& r, const db::Table&)
{
    return Flag(r, "SecondTINNotice") ? S("2nd Notice") : QString();
}

template <int state>
QString StateCode(const db::Table& r, const db::Table&)
{
    // Instantiated for 1 and 2 only. Any other value would read State2.
    return Text(r, state == 1 ? "State1" : "State2").trimmed();
}

QString DefaultName(const db::Table&, const db::Table& client)
{
    const QString name = Text(client, "T99KPSEName");
    // The caption appears only when the client has a default name, so an unset default leaves the
    // line empty.
    return Vexa::NotBlank(name) ? S("Default PSE Name:  ") + name : QString();
}

QString DefaultPhone(const db::Table&, const db::Table& client)
{
    const QString phone = Text(client, "T99KPSEPhone");
    // Works the same way for the default telephone.
    return Vexa::NotBlank(phone) ? S("Default PSE Phone:  ") + phone : QString();
}

QString Footnote(const db::Table&, const db::Table&) { return kSuperscriptOne + S("MCC = Merchant Category Code"); }

// Lays out rows 0 to 6 of each return. Row 3 has no box cell, and row 5 holds only the email. Row
// 6 carries the PSE and the second notice, and puts the two states under the month columns, below
// the six month rows.
std::vector<PlacedCell> Detail()
{
    // The flags column is 0.55 wide. The TIN column runs up to the box column.
    const auto flag = [](int row, ControlCell cell) { return At(kFlags, kFlags + 0.55, row, cell); };
    const auto address = [](int row, ControlCell cell) { return At(kAddress, kAddress + kAddressWidth, row, cell); };
    const auto tin = [](int row, ControlCell cell) { return At(kTIN, kBoxLeft, row, cell); };
    const auto box = [](int row, ControlCell cell) { return At(kBoxLeft, kBoxEdge, row, cell, Align::Right); };
    const auto amount = [](const char* column) { return ControlCell{I::Amount, nullptr, column}; };
    std::vector<PlacedCell> cells = {
        flag(0, {I::NameControl}), address(0, {I::AddressLine, "1"}), tin(0, {I::RecipientTIN}),
        box(0, amount("Gross")),
        flag(1, {I::Void}), address(1, {I::AddressLine, "2"}), tin(1, {I::W9}), box(1, amount("Federal")),
        flag(2, {I::Corrected}), address(2, {I::AddressLine, "3"}), tin(2, Computed(&MerchantCode)),
        box(2, Computed(&Count)),
        flag(3, {I::Foreign, nullptr, nullptr, kCaptionPoints}), address(3, {I::AddressLine, "4"}),
        tin(3, {I::Prefixed, "ACC: ", "Account"}),
        flag(4, {I::DeliveryPoint}), address(4, {I::AddressLine, "5"}), tin(4, Computed(&CombinedState)),
        box(4, Computed(&Kind)),
        address(5, {I::Prefixed, "EMAIL: ", "Email"}),
        At(kAddress, 4.15, 6, Computed(&Pse)),
        At(4.15, kMonthLeft, 6, Computed(&SecondNotice, kCaptionPoints)),
        At(kMonthLeft, kMonthEdge, 6, Computed(&StateCode<1>, kCaptionPoints)),
        At(kMonthLeft, kMonthEdge, 6, {I::AmountNonZero, nullptr, "State1Tax"}, Align::Right),
        At(kLaterLeft, kLaterEdge, 6, Computed(&StateCode<2>, kCaptionPoints)),
        At(kLaterLeft, kLaterEdge, 6, {I::AmountNonZero, nullptr, "State2Tax"}, Align::Right),
    };
    // January to June down the first month column, July to December down the second.
    for (int m = 0; m < 12; ++m) {
        // For m = 6 (July) the cell goes to row 0 of the second column, since 6 % 6 is 0.
        const double left = m < 6 ? kMonthLeft : kLaterLeft;
        const double edge = m < 6 ? kMonthEdge : kLaterEdge;
        const char* month = KRecordRules::kMonths[m];
        // The caption and the amount share one span. The caption is left-aligned and the amount
        // right-aligned, so they sit at opposite ends.
        cells.push_back(At(left, edge, m % 6, {I::Caption, month, nullptr, kCaptionPoints}));
        cells.push_back(At(left, edge, m % 6, amount(month), Align::Right));
    }
    return cells;
}

std::vector<PlacedCell> Summary()
{
    const auto line = [](double top, double left, double right, ControlCell cell, Align align = Align::Left) {
        return PlacedCell{cell, left, top, right - left, align};
    };
    std::vector<PlacedCell> cells = {
        line(0.04, kAddress, 2.12, {I::Caption, "Total recipients recorded:"}),
        line(0.04, 2.12, kBoxLeft, {I::Count}),
        line(0.04, kBoxLeft - 0.5, kBoxEdge, {I::TotalMoney, nullptr, "Gross"}, Align::Right),
        line(0.22, kAddress, 2.12, {I::Caption, "Hash of Taxpayer ID:"}),
        line(0.22, 2.12, kBoxLeft, {I::Hash}),
        line(0.22, kBoxLeft - 0.5, kBoxEdge, {I::TotalMoney, nullptr, "Federal"}, Align::Right),
        line(0.40, kAddress, 2.12, {I::Caption, "Payment Transactions:"}),
        line(0.40, 2.12, kBoxLeft, {I::TotalCount, nullptr, "NumTrx"}),
        line(0.77, kAddress, kBoxEdge, Computed(&Footnote)),
        line(1.15, kAddress, kBoxEdge, Computed(&DefaultName)),
        line(1.33, kAddress, kBoxEdge, Computed(&DefaultPhone)),
    };
    // The months and the two states, each with its total.
    static const char* const kCaptions[] = {"Jan", "Feb", "Mar", "Apr",  "May",     "Jun",    "Jul",
                                            "Aug", "Sep", "Oct", "Nov", "Dec", "State 1", "State 2"};
    // Parallel to kCaptions: entry i of each names the same line. The loop's bound of 14 matches
    // both arrays.
    static const char* const kColumns[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                           "Aug", "Sep", "Oct", "Nov", "Dec", "State1Tax", "State2Tax"};
    for (int i = 0; i < 14; ++i) {
        // The last line, i = 13 (State 2), starts at 0.04 + 13 × 0.18 = 2.38. The 2.56 summary
        // height holds it.
        const double top = 0.04 + kTotalRow * i;
        cells.push_back(line(top, kMonthLeft, kLaterLeft, {I::Caption, kCaptions[i], nullptr, kCaptionPoints}));
        // The total spans both month columns and ends at 7.46. This keeps it clear of the caption,
        // which stops at 6.25.
        cells.push_back(line(top, kMonthLeft, kLaterEdge, {I::TotalMoney, nullptr, kColumns[i]}, Align::Right));
    }
    return cells;
}

}  // namespace

QString MerchantCodeText(const QString& mcc) { return S("MCC: ") + Vexa::PadLeftZeros(4, mcc) + kSuperscriptOne; }

QString ClientLine(const db::Table& client)
{
    // Unlike FilerSuffix, every set mark is appended here. A client marked both EPF and TPP gets "
    // (EPF) (TPP)".
    QString line = ReportVariables::ClientTINLine(S("TIN "), client);
    for (const auto& [column, mark] : {std::pair("T99KPSE", " (PSE)"), std::pair("T99KEPF", " (EPF)"),
                                       std::pair("T99KTPP", " (TPP)")})
        if (Flag(client, column))
            line += S(mark);
    return line;
}

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = S("1099-K Control Report");
        d.clientTINCaption = S("TIN ");
        d.header.clientLine = &ClientLine;
        // Each index pairs with a number, except IX_NAME1, which gives its caption text instead.
        d.sortLines = {{"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
                       {"IX_NAME1", 0, "Sorted by Payee Name"}, {"IX_ACCOUNT", 543}, {"IX_ZIP", 576}};
        d.trimAddress = true;
        d.squeezeOnce = true;
        // The list covers every column that Summary totals: the boxes, the two state taxes, the
        // count and the twelve months added below.
        d.summed = {"Gross", "Federal", "State1Tax", "State2Tax", "NumTrx"};
        for (const char* month : KRecordRules::kMonths)
            d.summed << S(month);
        const auto caption = [](double left, double right, double top, const char* text,
                                Align align = Align::Left) {
            PlacedCell cell{{I::Caption, text, nullptr, kCaptionPoints}, left, top, right - left, align};
            cell.underline = true;
            return cell;
        };
        d.columnHeaderHeight = 3 * 0.18;
        d.columnCaptions = {
            caption(3.82, kMonthLeft, 0, "Gross Amount"),
            caption(3.82, kMonthLeft, 0.18, "Federal Tax W/H"),
            caption(0.01, kAddress, 0.36, "Name"),
            caption(kAddress, kTIN, 0.36, "Name and Address"),
            caption(kTIN, 3.82, 0.36, "Taxpayer ID"),
            caption(3.82, kMonthLeft, 0.36, "No. Payment Trx"),
            caption(4.93, 7.43, 0.36, "Monthly Distribution / State Tax", Align::Center),
        };
        // The detail band is 7 × 0.20 = 1.40 high, enough for rows 0 to 6 of Detail().
        d.bands = {
            {"DetailBand1", 7 * kRow, 0, {}, Detail()},
            {"ChildBand1", 0.01, 0, {}},
        };
        d.summary.height = 0.04 + 14 * kTotalRow;
        d.summary.cells = Summary();
        d.instance = &rptK;
        // Each run builds its own TrptK over the returns table and the client table it is given.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptK>(returns, client);
        };
        return d;
    }();
    return &desc;
}

const entry::RegisterDesc* Registers() { return entry::RegisterOf<TrptKRegister, rptKRegister>(); }

}  // namespace KReports

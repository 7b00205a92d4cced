/*
 * Describes the 1099-B control report as data and gives its register listing. ControlReport fills
 * one description on first use: title and sort lines, captions, the eleven summed columns, bands
 * of seven-cell rows, and a summary of the count, the TIN hash and one total per summed column; it
 * then hands creation to TrptB. Computed cells call Box1fText, Box2Text, Box6Text and When to turn
 * codes and flags into wording, leaving a cell blank when its flag is clear.
 */
#include "forms/property/BReports.h"
#include "platform/rtl/Text.h"

#include "forms/property/RBReg.h"
#include "forms/property/Rb.h"
#include "framework/reports/ControlReport.h"
#include "framework/reports/RegisterListing.h"
#include "platform/db/Table.h"

namespace BReports {

namespace {

using entry::ControlCell;
using I = entry::ControlItem;

// Reads a row column as a boolean by its name; the computed cells use it for the check-box
// columns.
bool Flag(const db::Table& row, const char* column) { return row.FieldByName(QLatin1String(column)).AsBoolean(); }

// Gives an empty string when the flag is clear, so a computed cell prints nothing rather than a
// negative wording.
QString When(bool set, const char* text) { return set ? S(text) : QString(); }

constexpr ControlCell kBlank{};
// Line puts the address line number in the second slot, while Amount, Text and TextRight leave
// that slot null and name the row column in the third.
constexpr ControlCell Line(const char* number) { return {I::AddressLine, number}; }
constexpr ControlCell Caption(const char* caption) { return {I::Caption, caption}; }
constexpr ControlCell Amount(const char* column) { return {I::Amount, nullptr, column}; }
constexpr ControlCell Text(const char* column) { return {I::Text, nullptr, column}; }
constexpr ControlCell TextRight(const char* column) { return {I::TextRight, nullptr, column}; }
// Computed cells take a plain function pointer that receives the row and a second table; the box
// helper below converts captureless lambdas to it.
ControlCell Computed(QString (*compute)(const db::Table&, const db::Table&))
{
    ControlCell cell{I::Computed};
    cell.compute = compute;
    return cell;
}

// Surrounds a caption with spaces: 10, "Name and Address", 10 gives 36 characters, and the box
// caption gives 27 + 21 + 27 = 75.
QString Padded(int before, const char* caption, int after)
{
    return QString(before, QLatin1Char(' ')) + QLatin1String(caption) + QString(after, QLatin1Char(' '));
}

}  // namespace

// Only W, C and D get a label, matched case-sensitively; any other code, such as "X", is shown as
// stored.
QString Box1fText(const QString& code)
{
    if (code == QLatin1String("W"))
        return S("W: Wash Sales");
    if (code == QLatin1String("C"))
        return S("C: Collectibles");
    if (code == QLatin1String("D"))
        return S("D: Market Discount");
    return code;
}

// Long-term wins when both flags are set; with neither set, the cell is empty.
QString Box2Text(bool shortTerm, bool longTerm)
{
    if (longTerm)
        return S("Long-term gain (loss)");
    return When(shortTerm, "Short-term gain (loss)");
}

// Net proceeds win over gross when both are set; the report passes Gp as gross and Gplc as net.
QString Box6Text(bool gross, bool net)
{
    if (net)
        return S("Reported: Net Proceeds");
    return When(gross, "Reported: Gross Proceeds");
}

const entry::ControlReportDesc* ControlReport()
{
    static const entry::ControlReportDesc desc = [] {
        entry::ControlReportDesc d;
        d.title = S("1099-B Control Report");
        d.sortLines = {
            {"IX_DEFAULT", 529}, {"IX_NAMECONTROL", 531}, {"IX_TIN", 530}, {"IX_APARTMENT", 532},
            {"IX_NAME1", 542},   {"IX_ZIP", 576},         {"IX_ACCOUNT", 543},
        };
        d.clientTINCaption = S("TIN ");
        d.trimAddress = true;
        d.squeezeOnce = true;
        d.addressCaption = Padded(10, "Name and Address", 10);
        d.boxCaption = Padded(27, "Boxes 1a - 1g, 2 - 16", 27);
        // Eleven summed columns, matching one for one and in the same order the totals listed
        // further down.
        d.summed = {"Proceeds",       "Cost",      "Adjustments", "Federal",   "Profit",   "UnrealLastYear",
                    "UnrealThisYear", "Aggregate", "Bartering",   "State1Tax", "State2Tax"};
        d.columns = {0.00, 0.60, 2.10, 2.75, 3.55, 5.25, 5.35, 7.46, 1.25, 0, 0};
        // Only captureless lambdas can be passed here, since they must convert to the function
        // pointer Computed takes.
        const auto box = [](QString (*text)(const db::Table&, const db::Table&)) { return Computed(text); };
        // Each band gives a name, two sizes and its rows, each row holding seven cells. ChildBand8
        // holds three rows, for the description and the two states, and ChildBand9 holds none.
        d.bands = {
            {"DetailBand1", 0.21, 0.03,
             {{{I::NameControl}, Line("1"), {I::RecipientTIN}, Caption("Date Acquired"), TextRight("Acquisition"),
               Caption("Date Sold"), TextRight("Disposition")}}},
            {"ChildBand1", 0.18, 0,
             {{{I::Void}, Line("2"), {I::W9}, Caption("Proceeds"), Amount("Proceeds"), Caption("Cost"),
               Amount("Cost")}}},
            {"ChildBand2", 0.18, 0,
             {{{I::Corrected}, Line("3"), {I::CFSP},
               box([](const db::Table& r, const db::Table&) {
                   return Box1fText(r.FieldByName(QStringLiteral("Code")).AsString());
               }),
               kBlank, Caption("Adjustments"), Amount("Adjustments")}}},
            {"ChildBand3", 0.18, 0,
             {{{I::Foreign}, Line("4"), {I::SecondTINNotice},
               box([](const db::Table& r, const db::Table&) {
                   return Box2Text(Flag(r, "ShortTerm"), Flag(r, "LongTerm"));
               }),
               kBlank,
               box([](const db::Table& r, const db::Table&) {
                   return When(Flag(r, "BasisReported"), "Basis Reported to IRS");
               }),
               kBlank}}},
            {"ChildBand4", 0.18, 0,
             {{{I::DeliveryPoint}, Line("5"), kBlank, Caption("Federal"), Amount("Federal"),
               box([](const db::Table& r, const db::Table&) {
                   return When(Flag(r, "Noncovered"), "Noncovered security");
               }),
               kBlank}}},
            {"ChildBand5", 0.18, 0,
             {{kBlank, {I::Prefixed, "EMAIL: ", "Email"}, kBlank,
               box([](const db::Table& r, const db::Table&) { return Box6Text(Flag(r, "Gp"), Flag(r, "Gplc")); }),
               kBlank,
               box([](const db::Table& r, const db::Table&) {
                   return When(Flag(r, "LossNotAllowed"), "Loss not allowed on Proceeds");
               }),
               kBlank}}},
            {"ChildBand6", 0.18, 0,
             {{kBlank, {I::Prefixed, "ACCT: ", "Account"}, kBlank, Caption("Box 8"), Amount("Profit"),
               Caption("Box 9"), Amount("UnrealLastYear")}}},
            {"ChildBand7", 0.18, 0,
             {{kBlank, {I::Captioned, "CUSIP No.", "Cusip"}, kBlank, Caption("Box 10"), Amount("UnrealThisYear"),
               Caption("Box 11"), Amount("Aggregate")}}},
            {"ChildBand8", 0.56, 0,
             {{kBlank, Text("Description"), kBlank, kBlank, kBlank, Caption("Bartering"), Amount("Bartering")},
              {kBlank,
               box([](const db::Table& r, const db::Table&) {
                   // Shows the stored CB8949 letter as is, not the three Form 8949 lines the print
                   // path works out from it.
                   return S("Applicable check box on Form 8949: ") + r.FieldByName(QStringLiteral("CB8949")).AsString();
               }),
               kBlank, {I::Prefixed, "ID # ", "PayerState1Number"}, kBlank, {I::StateTaxOrNumber, "ST #1 Tax ", "State1"},
               Amount("State1Tax")},
              {kBlank, kBlank, kBlank, {I::Prefixed, "ID # ", "PayerState2Number"}, kBlank,
               {I::StateTaxOrNumber, "ST #2 Tax ", "State2"}, Amount("State2Tax")}}},
            {"ChildBand9", 0.09, 0, {}},
        };
        // The totals stand in a column of their own at the right, each caption
        // clear of the widest amount beside it.
        const std::pair<const char*, const char*> totals[] = {
            {"1d - Proceeds", "Proceeds"},
            {"1e - Cost or Other Basis", "Cost"},
            {"1g - Adjustments", "Adjustments"},
            {"4 - Federal Income Tax WH", "Federal"},
            {"8 - P/L in 2014", "Profit"},
            {"9 - Unrealized P/L - 12/31/13", "UnrealLastYear"},
            {"10 - Unrealized P/L - 12/31/14", "UnrealThisYear"},
            {"11 - Aggregate P/L", "Aggregate"},
            {"13 - Bartering", "Bartering"},
            {"Total State #1 Tax WH", "State1Tax"},
            {"Total State #2 Tax WH", "State2Tax"}};
        // With eleven totals at a 0.18 pitch, the last caption starts at 1.80, inside the 2.10
        // summary height. Each amount cell spans 7.46 - 6.26 = 1.20 and each caption spans 6.26 -
        // 4.45 = 1.81.
        constexpr double kCaptionLeft = 4.45, kAmountLeft = 6.26, kRightEdge = 7.46, kPitch = 0.18;
        d.summary.height = 2.10;
        // The count and the TIN hash sit at the left, at 0.10 and 0.30, beside the totals column,
        // which starts at the top.
        d.summary.cells = {
            {Caption("Total recipients recorded:"), 0.60, 0.10, 1.50},
            {{I::Count}, 2.10, 0.10, 0.65},
            {Caption("Hash of Taxpayer ID:"), 0.60, 0.30, 1.50},
            {{I::Hash}, 2.10, 0.30, 0.65},
        };
        double top = 0;
        // Each total adds a caption and a right-aligned TotalMoney cell for its column on the same
        // line, then moves down one pitch.
        for (const auto& [caption, column] : totals) {
            d.summary.cells.push_back({Caption(caption), kCaptionLeft, top, kAmountLeft - kCaptionLeft});
            d.summary.cells.push_back(
                {{I::TotalMoney, nullptr, column}, kAmountLeft, top, kRightEdge - kAmountLeft, report::Align::Right});
            top += kPitch;
        }
        d.instance = &rptB;
        // The report object is made on demand from the returns and client tables and is owned by
        // the caller through the unique_ptr.
        d.create = [](db::Table& returns, db::Table& client) -> std::unique_ptr<TrptControlReport> {
            return std::make_unique<TrptB>(returns, client);
        };
        return d;
    }();
    return &desc;
}

// The register listing's description comes from the RegisterOf template for TrptBRegister and
// rptBRegister.
const entry::RegisterDesc* Registers() { return entry::RegisterOf<TrptBRegister, rptBRegister>(); }

}  // namespace BReports

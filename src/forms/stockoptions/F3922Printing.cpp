// The 3922's layouts: the 3921's sheet and payer blocks, its own boxes. Box
// 8 prints only when it is not zero, also on a CORR (G) return.
#include "forms/stockoptions/F3922Printing.h"
#include "platform/rtl/Text.h"

#include "forms/stockoptions/StockOptionPrinting.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"

namespace F3922Printing {

namespace {

using namespace rawlayout;

// Mask of the raw layouts' amounts, dot-matrix and PCL alike; Box8Raw uses it too, so box 8 lines
// up with boxes 3 to 5.
constexpr const char* kMask = "00000000.00;(0000000.00)";
constexpr const char* kShareFraction = "0000000.000;(000000.000)";
// The wider mask of the data-only form's amounts, used by the ~3 to ~5 tokens and by FillToken's
// ~8.
constexpr const char* kImageMask = "0000000000.00;(000000000.00)";

// Box 8 has two computed readers, each with its own mask: this one for the dot and PCL lists, and
// Box8DataOnly for the data-only box.
QString Box8Raw(const db::Table& row) { return StockOptionPrinting::AmountIfAny(row, "SharePriceDetermined", kMask); }
QString Box8DataOnly(const db::Table& row)
{
    return StockOptionPrinting::AmountIfAny(row, "SharePriceDetermined", "000000000.00;(00000000.00)");
}

// The dot list prints the payer's name, first street line and phone but no second street line,
// unlike the PCL list; Void is marked only here.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 42, Date("OptionGranted")},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerPhoneAsked)},
    {7, 42, Date("OptionExercised")},
    {9, 9, Of(What::PayerTIN)},
    {9, 27, Of(What::RecipientTIN)},
    {10, 41, Amount("FMVG", kMask)},
    {10, 55, Amount("FMVE", kMask)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {12, 41, Amount("SharePrice", kMask)},
    {12, 55, Shares("SharesTransferred", "0000000", kShareFraction)},
    {14, 7, Of(What::StreetLine, 32)},
    {15, 49, Date("TransferDate")},
    {16, 7, Of(What::CityLine32, 32)},
    {18, 7, Text("Account")},
    {18, 41, ComputedIfAny(&Box8Raw)},
};

// Recipient copies print the six recipient lines, while Federal copy A prints the name, street and
// city items instead; every other item prints on each page.
constexpr PclItem kPcl[] = {
    {AnyPage, 30, 1.9, Mark("CorrectedG")},
    {AnyPage, 3, 4.4, Of(What::PayerName1)},
    {AnyPage, 3, 5.2, Of(What::PayerName2)},
    {AnyPage, 3, 6, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.8, Of(What::PayerStreet2)},
    {AnyPage, 3, 7.8, Of(What::PayerPhoneAsked)},
    {AnyPage, 7, 9.8, Of(What::PayerTIN)},
    {AnyPage, 23, 9.8, Of(What::RecipientTIN)},
    {RecipientCopy, 3, 11.8, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 12.8, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 13.8, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 14.8, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 15.8, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 16.8, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 11.8, Text("Name1")},
    {FedCopyA, 3, 12.8, Text("Name2")},
    {FedCopyA, 3, 14.8, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 16.8, Of(What::CityLineWide)},
    {AnyPage, 4, 18.8, Text("Account")},
    {AnyPage, 39, 4.5, Date("OptionGranted")},
    {AnyPage, 39, 7.5, Date("OptionExercised")},
    {AnyPage, 38, 11, Amount("FMVG", kMask)},
    {AnyPage, 52, 11, Amount("FMVE", kMask)},
    {AnyPage, 38, 12.85, Amount("SharePrice", kMask)},
    {AnyPage, 52, 12.85, Shares("SharesTransferred", "00000000", kShareFraction)},
    {AnyPage, 46, 15.5, Date("TransferDate")},
    {AnyPage, 38, 18.8, ComputedIfAny(&Box8Raw)},
};

constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void"};

std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    // Only ~8 is worked out here, with the data-only mask, from the window's current form row.
    // Every other token gets nullopt; ~1 to ~7 are the ones in the layout's token list.
    if (token == QLatin1String("~8"))
        return StockOptionPrinting::AmountIfAny(window.txForm(), "SharePriceDetermined", kImageMask);
    return std::nullopt;
}

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    // Built once. The two flags are set after the braced construction, which does not list them.
    static const entry::RawLayouts layouts = [] {
        // The 1096 carries no tax withheld; its "X" in the 3922 box.
        entry::RawLayouts l{kDot, {7, 20, 0, 75, 31, 22}, kPcl, {0, 27.75, true, 28.25},
                            {kAlignmentFilled, kAlignmentMarks}};
        l.shortPayerOnDot = true;
        l.fourLinePayer = true;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiItem;
        using entry::GdiItemKind;
        using K = entry::GdiTokenKind;
        entry::GdiLayout l;
        // This is the same mask FillToken uses for ~8, so all four amount tokens share one width.
        const QString wide = S(kImageMask);
        l.tokens = {
            {S("~1"), S("OptionGranted"), K::Date, {}, 0, {}},
            {S("~2"), S("OptionExercised"), K::Date, {}, 0, {}},
            {S("~3"), S("FMVG"), K::Amount, wide, 0, {}},
            {S("~4"), S("FMVE"), K::Amount, wide, 0, {}},
            {S("~5"), S("SharePrice"), K::Amount, wide, 0, {}},
            {S("~6"), S("SharesTransferred"), K::Shares, S("000000000.000;(00000000.000)"), 0, S("000000000")},
            {S("~7"), S("TransferDate"), K::Date, {}, 0, {}},
        };
        l.fillToken = &FillToken;
        l.common = StockOptionPrinting::DataOnlyCommon(33.5);
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        // Shares need two masks: the item's own, plus field2, set after TokenBox to the same
        // whole-number mask the ~6 token carries.
        GdiItem shares = box("~6", "SharesTransferred", 56, 13.9, GdiItemKind::Shares, "00000000.000;(0000000.000)");
        shares.field2 = S("000000000");
        // Box 8 names no column; its value comes only from the compute hook, Box8DataOnly.
        GdiItem box8 = box("~8", "", 42, 19.8, GdiItemKind::Computed);
        box8.compute = &Box8DataOnly;
        l.boxes = {
            box("~1", "OptionGranted", 43, 5.5, GdiItemKind::Date),
            box("~2", "OptionExercised", 43, 8.5, GdiItemKind::Date),
            box("~3", "FMVG", 42, 11.8, GdiItemKind::Amount),
            box("~4", "FMVE", 56, 11.8, GdiItemKind::Amount),
            box("~5", "SharePrice", 42, 13.9, GdiItemKind::Amount),
            shares,
            box("~7", "TransferDate", 50, 16.3, GdiItemKind::Date),
            box8,
        };
        return l;
    }();
    return layout;
}

// The 22 matches the row Desc3922 gives the form.
void Describe(entry::FormDesc& d) { StockOptionPrinting::Describe(d, "3922", 22, 31, RawLayouts(), GdiLayout()); }

}  // namespace F3922Printing

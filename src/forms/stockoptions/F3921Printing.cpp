// The 3921's layouts. Three forms share a page on every path, 22 print lines
// apart; the dot-matrix payer block is the short one (name, street, city),
// the PCL and data-only ones four lines. Box 6 prints the lines of Other1 to
// Other4 that are not blank, moved up. The form images take the places of
// their tokens from the data-only layout (tools/formplaces).
#include "forms/stockoptions/F3921Printing.h"
#include "platform/rtl/Text.h"

#include "forms/stockoptions/StockOptionPrinting.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"

namespace F3921Printing {

namespace {

using namespace rawlayout;
using StockOptionPrinting::Box6LineOf;

constexpr const char* kMask = "00000000.00;(0000000.00)";
constexpr const char* kShareFraction = "0000000.000;(000000.000)";

// Each item is a print row, a column and what to print. The left column's 32-character texts start
// at column 7 and end by column 38, clear of the right column's dates, amounts and box 6 lines
// from column 41 on. Box 6 takes rows 15 to 18, beside the street and city.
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
    {10, 41, Amount("SharePrice", kMask)},
    {10, 55, Amount("FMV", kMask)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {12, 41, Shares("SharesTransferred", "0000000", kShareFraction)},
    {14, 7, Of(What::StreetLine, 32)},
    {15, 42, Computed(&Box6LineOf<1>)},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 42, Computed(&Box6LineOf<2>)},
    {17, 42, Computed(&Box6LineOf<3>)},
    {18, 7, Text("Account")},
    {18, 42, Computed(&Box6LineOf<4>)},
};

constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.9, Mark("CorrectedG")},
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
    {AnyPage, 38, 10.75, Amount("SharePrice", kMask)},
    {AnyPage, 52, 10.75, Amount("FMV", kMask)},
    {AnyPage, 38, 12.9, Shares("SharesTransferred", "0000000", kShareFraction)},
    {AnyPage, 40, 15.6, Computed(&Box6LineOf<1>)},
    {AnyPage, 40, 16.6, Computed(&Box6LineOf<2>)},
    {AnyPage, 40, 17.6, Computed(&Box6LineOf<3>)},
    {AnyPage, 40, 18.6, Computed(&Box6LineOf<4>)},
};

// The alignment form: the employee's block and box 6 filled with "X" (box 6
// holds 25 of them a line), a void return.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street", "Other1", "Other2", "Other3", "Other4"};
constexpr const char* kAlignmentMarks[] = {"Void"};

std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    if (token.startsWith(QLatin1String("~6."))) {
        bool ok = false;
        const int n = token.mid(3).toInt(&ok);
        if (ok && n >= 1 && n <= 4)
            return StockOptionPrinting::Box6Line(window.txForm(), n);
    }
    return std::nullopt;
}

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    // Built once on the first call; every later call returns the same object.
    static const entry::RawLayouts layouts = [] {
        // The 1096 carries no tax withheld; its "X" in the 3921 box.
        entry::RawLayouts l{kDot, {7, 20, 0, 75, 27, 22}, kPcl, {0, 23.75, true, 28.25},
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
        using entry::GdiToken;
        using K = entry::GdiTokenKind;
        entry::GdiLayout l;
        // The integer part has ten digits, two more than the dot and PCL mask, for the amounts of
        // boxes 3 and 4.
        const QString wide = S("0000000000.00;(000000000.00)");
        // The shares token carries a fractional mask and, as its last field, a whole-number mask
        // of nine digits.
        l.tokens = {
            {S("~1"), S("OptionGranted"), K::Date, {}, 0, {}},
            {S("~2"), S("OptionExercised"), K::Date, {}, 0, {}},
            {S("~3"), S("SharePrice"), K::Amount, wide, 0, {}},
            {S("~4"), S("FMV"), K::Amount, wide, 0, {}},
            {S("~5"), S("SharesTransferred"), K::Shares, S("000000000.000;(00000000.000)"), 0, S("000000000")},
        };
        l.fillToken = &FillToken;
        l.common = StockOptionPrinting::DataOnlyCommon(32.5);
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        // A computed box 6 line at x 43 with no column, so its text comes only from compute, one
        // line per token.
        const auto line = [box](const char* token, QString (*compute)(const db::Table&), double at) {
            GdiItem item = box(token, "", 43, at, GdiItemKind::Computed);
            item.compute = compute;
            return item;
        };
        // field2 is set after TokenBox returns, giving the item an eight-digit whole-number mask
        // beside its fractional one.
        GdiItem shares = box("~5", "SharesTransferred", 42, 13.8, GdiItemKind::Shares, "00000000.000;(0000000.000)");
        shares.field2 = S("00000000");
        // The box 6 lines run one unit apart from 16.8 to 19.8 under the tokens "~6.1" to "~6.4",
        // the same tokens FillToken answers for the window.
        l.boxes = {
            box("~1", "OptionGranted", 43, 5.5, GdiItemKind::Date),
            box("~2", "OptionExercised", 43, 8.5, GdiItemKind::Date),
            box("~3", "SharePrice", 42, 11.8, GdiItemKind::Amount),
            box("~4", "FMV", 56, 11.8, GdiItemKind::Amount),
            shares,
            line("~6.1", &Box6LineOf<1>, 16.8),
            line("~6.2", &Box6LineOf<2>, 17.8),
            line("~6.3", &Box6LineOf<3>, 18.8),
            line("~6.4", &Box6LineOf<4>, 19.8),
        };
        return l;
    }();
    return layout;
}

void Describe(entry::FormDesc& d) { StockOptionPrinting::Describe(d, "3921", 21, 27, RawLayouts(), GdiLayout()); }

}  // namespace F3921Printing

// Where the 1099-OID's print runs put each item of a return. Two forms share
// a page on every path: 33 print lines, or 5.5 inches, apart. The form images
// take the places of their tokens from the data-only layout (tools/formplaces).
#include "forms/income/OidPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"

namespace OidPrinting {

namespace {

using namespace rawlayout;

// Each mask has one part before the semicolon and a bracketed part after it. kMask11's first part
// is 11 characters against a bracketed 12; kMask12's is 12 against 13. The dot table uses kMask11
// throughout. The PCL table uses kMask12 for boxes 1 to 9 and kMask11 only for the two state
// taxes.
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";

// The 33-line preprinted form with the payer's whole block of five lines.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 41, Amount("Original", kMask11)},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerStreet2, 32)},
    {8, 7, Of(What::PayerCityLine, 32)},
    {8, 41, Amount("Other", kMask11)},
    {9, 7, Of(What::PayerPhone)},
    {11, 41, Amount("Early", kMask11)},
    {11, 55, Amount("Federal", kMask11)},
    {13, 9, Of(What::PayerTIN)},
    {13, 26, Of(What::RecipientTIN)},
    {14, 41, Amount("MarketDiscount", kMask11)},
    {14, 55, Amount("AcquisitionPremium", kMask11)},
    {15, 7, Text("Name1", 32)},
    {16, 7, Text("Name2", 32)},
    {16, 41, Text("Description1")},
    {17, 41, Text("Description2")},
    {18, 7, Of(What::StreetLine, 32)},
    {18, 41, Text("Description3")},
    {19, 7, Text("Street2", 32)},
    {22, 7, Of(What::CityLine32, 32)},
    {22, 41, Amount("OriginalUS", kMask11)},
    {25, 41, Amount("Investment", kMask11)},
    {27, 37, Mark("SecondTINNotice")},
    {27, 41, Text("State1")},
    {27, 44, Text("PayerState1Number", 11)},
    {27, 56, Amount("State1Tax", kMask11)},
    {28, 7, Text("Account")},
    {28, 41, Text("State2")},
    {28, 44, Text("PayerState2Number", 11)},
    {28, 56, Amount("State2Tax", kMask11)},
};

// The items printed on every page, then those of the preprinted stock (the
// federal Copy A with the recipient's own lines, the other copies with the
// block), then those of the overlays: boxes 2 to 6 stand a row higher there,
// the telephone line a row lower. A payer's state number of more than 13
// characters goes in the small font.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.5, Of(What::PayerName1)},
    {AnyPage, 3, 5.5, Of(What::PayerName2)},
    {AnyPage, 3, 6.5, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.5, Of(What::PayerStreet2)},
    {AnyPage, 3, 8.5, Of(What::PayerCityLine)},
    {AnyPage, 7, 13.8, Of(What::PayerTIN)},
    {AnyPage, 23, 13.8, Of(What::RecipientTIN)},
    {AnyPage, 4, 28, Text("Account")},
    {AnyPage, 33, 27.8, Mark("SecondTINNotice")},
    {AnyPage, 38, 4.75, Amount("Original", kMask12)},
    {AnyPage, 40, 16.8, Text("Description1")},
    {AnyPage, 40, 17.8, Text("Description2")},
    {AnyPage, 40, 18.8, Text("Description3")},
    {AnyPage, 38, 22.8, Amount("OriginalUS", kMask12)},
    {AnyPage, 38, 25.8, Amount("Investment", kMask12)},
    {AnyPage, 37.5, 27.8, Text("State1")},
    {AnyPage, 41, 27.8, StateNumber("PayerState1Number", 13)},
    {AnyPage, 54, 27.8, Amount("State1Tax", kMask11)},
    {AnyPage, 37.5, 28.8, Text("State2")},
    {AnyPage, 41, 28.8, StateNumber("PayerState2Number", 13)},
    {AnyPage, 54, 28.8, Amount("State2Tax", kMask11)},
    {NoOverlay, 3, 9.7, Of(What::PayerPhone)},
    {NoOverlay, 38, 8.75, Amount("Other", kMask12)},
    {NoOverlay, 38, 11.8, Amount("Early", kMask12)},
    {NoOverlay, 52, 11.8, Amount("Federal", kMask12)},
    {NoOverlay, 38, 14.8, Amount("MarketDiscount", kMask12)},
    {NoOverlay, 52, 14.8, Amount("AcquisitionPremium", kMask12)},
    {FedCopyA, 3, 15.8, Text("Name1")},
    {FedCopyA, 3, 16.8, Text("Name2")},
    {FedCopyA, 3, 18.8, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 19.8, Text("Street2")},
    {FedCopyA, 3, 22, Of(What::CityLineWide)},
    {Preprinted, 3, 15.8, Of(What::RecipientLine, 1)},
    {Preprinted, 3, 16.8, Of(What::RecipientLine, 2)},
    {Preprinted, 3, 17.8, Of(What::RecipientLine, 3)},
    {Preprinted, 3, 18.8, Of(What::RecipientLine, 4)},
    {Preprinted, 3, 19.8, Of(What::RecipientLine, 5)},
    {Preprinted, 3, 20.8, Of(What::RecipientLine, 6)},
    {Overlay, 3, 10.7, Of(What::PayerPhone)},
    {Overlay, 38, 7.75, Amount("Other", kMask12)},
    {Overlay, 38, 10.8, Amount("Early", kMask12)},
    {Overlay, 52, 10.8, Amount("Federal", kMask12)},
    {Overlay, 38, 13.8, Amount("MarketDiscount", kMask12)},
    {Overlay, 52, 13.8, Amount("AcquisitionPremium", kMask12)},
    {Overlay, 3, 15.8, Of(What::RecipientLine, 1)},
    {Overlay, 3, 16.8, Of(What::RecipientLine, 2)},
    {Overlay, 3, 17.8, Of(What::RecipientLine, 3)},
    {Overlay, 3, 18.8, Of(What::RecipientLine, 4)},
    {Overlay, 3, 19.8, Of(What::RecipientLine, 5)},
    {Overlay, 3, 20.8, Of(What::RecipientLine, 6)},
};

// The alignment form: the recipient's block filled with "X", a void return
// with its second TIN notice.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
// Both arrays go into RawLayouts as its last group, with the filled columns before the marks.
constexpr const char* kAlignmentMarks[] = {"Void", "SecondTINNotice"};

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    // Built once, on the first call, from the dot table, the PCL table and the alignment arrays,
    // all of which are file-scope constexpr arrays with static storage.
    static const entry::RawLayouts layouts{kDot, {7, 20, 46, 76, 76, 18}, kPcl, {43, 72.25, true, 24.25},
                                           {kAlignmentFilled, kAlignmentMarks}};
    return layouts;
}

// Built once. tokens and boxes give the per-box fields and positions, and common gives the payer,
// recipient, account and mark positions.
const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiItem;
        using entry::GdiItemKind;
        using entry::GdiToken;
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        // Makes a token from just its name, field and kind; the other three members stay empty or
        // zero. The names follow the form's boxes: ~7.1 to ~7.3 are box 7's lines, .A marks the
        // State1 columns and .B the State2 ones.
        const auto token = [](const char* name, const char* field, GdiTokenKind kind) {
            return GdiToken{S(name), S(field), kind, {}, 0, {}};
        };
        using K = GdiTokenKind;
        // These seventeen tokens carry the same name and field pairs as the seventeen boxes below.
        // The boxes list the state boxes row by row instead of box by box.
        l.tokens = {
            token("~1", "Original", K::Amount),
            token("~2", "Other", K::Amount),
            token("~3", "Early", K::Amount),
            token("~4", "Federal", K::Amount),
            token("~5", "MarketDiscount", K::Amount),
            token("~6", "AcquisitionPremium", K::Amount),
            token("~7.1", "Description1", K::Text),
            token("~7.2", "Description2", K::Text),
            token("~7.3", "Description3", K::Text),
            token("~8", "OriginalUS", K::Amount),
            token("~9", "Investment", K::Amount),
            token("~10.A", "State1", K::Text),
            token("~10.B", "State2", K::Text),
            token("~11.A", "PayerState1Number", K::Text),
            token("~11.B", "PayerState2Number", K::Text),
            token("~12.A", "State1Tax", K::Amount),
            token("~12.B", "State2Tax", K::Amount),
        };
        // The payer's lines start at 5.9 and step by 0.9, which puts the next two at 6.8 and 7.7.
        // The phone is at 10.8 and both TINs are at 15.1, in the same units as the box positions
        // below.
        l.common = {
            .correctedMark = {32.85, 3.15},
            .payerFirstLine = {6.5, 5.9},
            .payerLineStep = 0.9,
            .fourLinePayer = false,
            .payerPhone = {6.5, 10.8},
            .payerTIN = {10, 15.1},
            .recipientTIN = {27, 15.1},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 16.9},
            .name1 = {6.5, 16.975},
            .name2 = {6.5, 17.975},
            .streetLine = {6.5, 19.975},
            .street2 = {6.5, 20.975},
            .cityLine = {6.5, 23.8},
            .account = {7, 29.6},
            .secondTINMark = {36.5, 29.3},
        };
        // Forwards its arguments unchanged to GdiLayouts::TokenBox.
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        // A payer's state number of more than 13 characters in the smaller print.
        const auto stateNumber = [box](const char* token, const char* field, double line) {
            // Both state numbers sit at 44.45 across, between the state at 41 and its tax at 56.
            // Only the line differs: 29.1 or 30.1. The limit of 13 matches the one in the PCL
            // StateNumber items.
            GdiItem item = box(token, field, 44.45, line, GdiItemKind::StateNumber);
            item.limit = 13;
            item.smallSize = 8;
            return item;
        };
        using I = GdiItemKind;
        // Boxes 1, 2, 3, 5, 8 and 9 stand at 42, and boxes 4 and 6 at 56. So box 9 prints below
        // box 8 in the first column, at 27.1 against 24.1, not beside it as in the window. Box 7's
        // lines at 43 step one line at a time from 18.5.
        l.boxes = {
            box("~1", "Original", 42, 6.1, I::Amount),
            box("~2", "Other", 42, 10.1, I::Amount),
            box("~3", "Early", 42, 13.1, I::Amount),
            box("~4", "Federal", 56, 13.1, I::Amount),
            box("~5", "MarketDiscount", 42, 16.1, I::Amount),
            box("~6", "AcquisitionPremium", 56, 16.1, I::Amount),
            box("~7.1", "Description1", 43, 18.5, I::Text),
            box("~7.2", "Description2", 43, 19.5, I::Text),
            box("~7.3", "Description3", 43, 20.5, I::Text),
            box("~8", "OriginalUS", 42, 24.1, I::Amount),
            box("~9", "Investment", 42, 27.1, I::Amount),
            box("~10.A", "State1", 41, 29.1, I::Text),
            stateNumber("~11.A", "PayerState1Number", 29.1),
            box("~12.A", "State1Tax", 56, 29.1, I::Amount),
            box("~10.B", "State2", 41, 30.1, I::Text),
            stateNumber("~11.B", "PayerState2Number", 30.1),
            box("~12.B", "State2Tax", 56, 30.1, I::Amount),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = [] {
        // InformationReturn gets the form's rectangle, three more rectangles and the form's size,
        // all in inches. The loop then moves only those copies that have an empty copy name and
        // exactly two places. For those, the second place's top goes to 5.85, and moveTop keeps
        // its size. Every other copy keeps the places InformationReturn gave it.
        entry::PrintGeometry g = PrintSheets::InformationReturn(
            QRectF(0.5, 0.35, 7.3, 4.7),
            {QRectF(0.625, 0.5, 7.5, 4.6), QRectF(0.625, 5.3, 7.3, 4.7), QRectF(0.5, 11.0, 7.3, 3.2)},
            QSizeF(7.5, 4.6));
        // The instructions below the cut stand a little lower than the core forms'.
        for (entry::CopyPlaces& copy : g.copies)
            if (copy.copy.isEmpty() && copy.places.size() == 2)
                copy.places[1].inches.moveTop(5.85);
        return g;
    }();
    return geometry;
}

// Sets only print members. The three layout pointers refer to function-local statics, so they
// outlive d.
void Describe(entry::FormDesc& d)
{
    d.printFormType = S("1099-OID");
    d.printOffsetRow = 4;
    d.column1096 = 75.5;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace OidPrinting

// Where the 1098-E's print runs put each item of a return. Three forms share
// a page on every path: 22 print lines, or 11/3 inch, apart; the lender's
// block has four lines above its telephone. The form images take the places
// of their tokens from the data-only layout (tools/formplaces).
#include "forms/f1098/T98EPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"

namespace T98EPrinting {

namespace {

using namespace rawlayout;

constexpr const char* kMask10 = "0000000000.00;(000000000.00)";

// The 22-line preprinted form; box 2's mark right of the account number.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {3, 7, Of(What::PayerName1, 32)},
    {4, 7, Of(What::PayerName2, 32)},
    {5, 7, Of(What::PayerStreet1, 32)},
    {6, 7, Of(What::PayerStreet2, 32)},
    {7, 7, Of(What::PayerPhone)},
    {9, 9, Of(What::PayerTIN)},
    {9, 25, Of(What::RecipientTIN)},
    {9, 41, Amount("Box1", kMask10)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {14, 7, Of(What::StreetLine, 32)},
    {16, 7, Of(What::CityLine32, 32)},
    {18, 7, Text("Account")},
    {18, 66, Mark("Box2")},
};

// The items of every page, then the borrower's block: the six lines of the
// overlays and of the preprinted copies but the federal Copy A, which takes
// the borrower's own lines.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.1, Of(What::PayerName1)},
    {AnyPage, 3, 5, Of(What::PayerName2)},
    {AnyPage, 3, 5.9, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.8, Of(What::PayerStreet2)},
    {AnyPage, 3, 7.8, Of(What::PayerPhone)},
    {AnyPage, 7, 9.7, Of(What::PayerTIN)},
    {AnyPage, 22, 9.7, Of(What::RecipientTIN)},
    {AnyPage, 38, 9.8, Amount("Box1", kMask10)},
    {RecipientCopy, 3, 11.8, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 12.8, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 13.8, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 14.8, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 15.8, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 16.8, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 11.7, Text("Name1")},
    {FedCopyA, 3, 12.7, Text("Name2")},
    {FedCopyA, 3, 14.7, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 16.7, Of(What::CityLineWide)},
    {AnyPage, 4, 18.7, Text("Account")},
    {AnyPage, 63, 19, Mark("Box2")},
};

// The alignment form: the borrower's block filled with "X", a void return
// with box 2 ticked.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void", "Box2"};

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 carries no federal income tax withheld; its "X" in the 1098-E box.
        entry::RawLayouts l{kDot, {7, 20, 0, 76, 23}, kPcl, {0, 19.75, true, 24.25},
                            {kAlignmentFilled, kAlignmentMarks}};
        l.fourLinePayer = true;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiItemKind;
        using entry::GdiToken;
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        // Box 1 as wide on the images as on the data-only form.
        l.tokens = {GdiToken{S("~1"), S("Box1"), GdiTokenKind::Amount, S(kMask10), 0, {}},
                    GdiToken{S("~2"), S("Box2"), GdiTokenKind::Mark, {}, 0, {}}};
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.25},
            .payerLineStep = 0.85,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.8},
            .payerTIN = {10, 10.8},
            .recipientTIN = {26, 10.8},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.8},
            .name1 = {6.5, 12.8},
            .name2 = {6.5, 13.8},
            .streetLine = {6.5, 15.8},
            .street2 = {},
            .cityLine = {6.5, 17.8},
            .account = {7.5, 19.8},
            .secondTINMark = {},
        };
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        l.boxes = {
            box("~1", "Box1", 42, 10.8, GdiItemKind::Amount, kMask10),
            box("~2", "Box2", 66, 20, GdiItemKind::Mark),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    // The instructions stand in the middle third as Copy B in the top one.
    static const entry::PrintGeometry geometry = PrintSheets::ThreeToThePage(
        QRectF(0.5, 0.35, 7.3, 3.2),
        {QRectF(0.625, 0.25, 7.5, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.35, 7.5, 3.2));
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    d.printFormType = S("1098-E");
    d.printOffsetRow = 19;
    d.column1096 = 22.75;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace T98EPrinting

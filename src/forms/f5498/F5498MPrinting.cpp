// Where the 5498-SA's print runs put each item of a return. Three forms
// share a page on every path: 22 print lines, or 11/3 inch, apart. The
// dot-matrix payer block is the short one (name, street and city line), the
// PCL one and the data-only one four lines (a second name gives way when all
// five are used); the telephone line shows when the client prints it. The
// PCL form takes box 1 and the marks of box 6 at other places over its
// overlay than on preprinted stock, and prints no VOID mark.
// The form images take the places of their tokens from the data-only
// layout (tools/formplaces).
#include "forms/f5498/F5498MPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/f5498/F5498Printing.h"
#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"

namespace F5498MPrinting {

namespace {

using namespace rawlayout;

constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";

// The 5498-SA on its 22-line preprinted form; no second street line.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {5, 7, Of(What::PayerName2, 32)},
    {5, 41, Amount("Box1", kMask11)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerPhoneAsked)},
    {7, 41, Amount("Box2", kMask11)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {9, 41, Amount("Box3", kMask11)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {12, 41, Amount("Box4", kMask11)},
    {12, 55, Amount("Box5", kMask11)},
    {13, 48, Mark("Box6HSA", "XX")},
    {14, 7, Of(What::StreetLine, 32)},
    {14, 48, Mark("Box6Archer", "XX")},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 48, Mark("Box6MSA", "XX")},
    {18, 7, Text("Account")},
};

// Rows within the form's third of the page, in the order they are sent.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.3, Of(What::PayerName1)},
    {AnyPage, 3, 5.1, Of(What::PayerName2)},
    {AnyPage, 3, 5.9, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.7, Of(What::PayerStreet2)},
    {AnyPage, 3, 7.8, Of(What::PayerPhoneAsked)},
    {AnyPage, 7, 9.8, Of(What::PayerTIN)},
    {AnyPage, 23, 9.8, Of(What::RecipientTIN)},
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
    {NoOverlay, 38, 5.8, Amount("Box1", kMask12)},
    {NoOverlay, 45, 13.8, Mark("Box6HSA")},
    {NoOverlay, 45, 14.8, Mark("Box6Archer")},
    {NoOverlay, 45, 16.5, Mark("Box6MSA")},
    {Overlay, 38, 5, Amount("Box1", kMask12)},
    {Overlay, 43, 14, Mark("Box6HSA")},
    {Overlay, 43, 15.4, Mark("Box6Archer")},
    {Overlay, 43, 16.8, Mark("Box6MSA")},
    {AnyPage, 4, 18.8, Text("Account")},
    {AnyPage, 38, 7.8, Amount("Box2", kMask12)},
    {AnyPage, 38, 9.8, Amount("Box3", kMask12)},
    {AnyPage, 38, 12.5, Amount("Box4", kMask12)},
    {AnyPage, 52, 12.5, Amount("Box5", kMask12)},
};

// The alignment form: the participant's name and street filled with "X", a
// void return.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void"};

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096's "X" in the 5498-SA box on line 22 and row 28.25.
        entry::RawLayouts l{kDot, {7, 20, 0, 75, 43, 22}, kPcl, {0, 39.75, true, 28.25},
                            {kAlignmentFilled, kAlignmentMarks}};
        // Three payer lines on the dot-matrix form, four on the PCL form.
        l.shortPayerOnDot = true;
        l.fourLinePayer = true;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiItemKind;
        using K = entry::GdiTokenKind;
        entry::GdiLayout l;
        l.tokens = {
            {S("~1"), S("Box1"), K::Amount},    {S("~2"), S("Box2"), K::Amount},
            {S("~3"), S("Box3"), K::Amount},    {S("~4"), S("Box4"), K::Amount},
            {S("~5"), S("Box5"), K::Amount},    {S("~6A"), S("Box6HSA"), K::Mark},
            {S("~6B"), S("Box6Archer"), K::Mark}, {S("~6C"), S("Box6MSA"), K::Mark},
        };
        l.fillToken = &F5498Printing::PhoneToken;
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.2},
            .payerLineStep = 0.8,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.7},
            .payerTIN = {10, 10.7},
            .recipientTIN = {26, 10.7},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.7},
            .name1 = {6.5, 12.7},
            .name2 = {6.5, 13.7},
            .streetLine = {6.5, 15.7},
            .street2 = {},
            .cityLine = {6.5, 17.7},
            .account = {7, 19.7},
            .secondTINMark = {},
            .phoneAsked = true,
        };
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        using I = GdiItemKind;
        l.boxes = {
            box("~1", "Box1", 42, 6.7, I::Amount),     box("~2", "Box2", 42, 8.7, I::Amount),
            box("~3", "Box3", 42, 10.7, I::Amount),    box("~4", "Box4", 42, 13.7, I::Amount),
            box("~5", "Box5", 56, 13.7, I::Amount),    box("~6A", "Box6HSA", 48, 14.9, I::Mark),
            box("~6B", "Box6Archer", 48, 15.9, I::Mark), box("~6C", "Box6MSA", 48, 17.4, I::Mark),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    // The sheet of the 5498-ESA: the two forms are the same size.
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g = PrintSheets::ThreeToThePage(
            QRectF(0.5, 0.35, 7.3, 3.2),
            {QRectF(0.625, 0.35, 7.5, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
            QRectF(0.5, 11.0 / 3.0 + 0.35, 7.5, 3.2));
        g.transmittal.typeBoxLine = 29.25;
        return g;
    }();
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    d.printFormType = S("5498-SA");
    d.printOffsetRow = 25;
    d.column1096 = 43;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace F5498MPrinting

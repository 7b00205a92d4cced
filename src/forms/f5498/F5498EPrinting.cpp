// Where the 5498-ESA's print runs put each item of a return. Three forms
// share a page on every path: 22 print lines, or 11/3 inch, apart. The
// dot-matrix payer block is the short one (name, street and city line), the
// PCL one and the data-only one four lines (a second name gives way when all
// five are used); the telephone line shows when the client prints it. The
// PCL form has three variants: blank paper under its overlay (the VOID mark,
// the recipient's TIN masked when asked), preprinted copies (the TIN whole),
// and the preprinted federal Copy A (the name lines and no telephone).
// The form images take the places of their tokens from the data-only
// layout (tools/formplaces).
#include "forms/f5498/F5498EPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/f5498/F5498Printing.h"
#include "forms/shared/PrintSheets.h"
#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "framework/entry/EntryForm.h"
#include "platform/db/Table.h"

namespace F5498EPrinting {

namespace {

using namespace rawlayout;

constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask13 = "0000000000.00;(000000000.00)";

// The recipient's TIN on preprinted stock: whole, whatever the dialog asks.
QString WholeTIN(const db::Table& r)
{
    return Vexa::FormatTIN(r.FieldByName(S("TINType")).AsString(), r.FieldByName(S("TIN")).AsString(),
                           Main::SuppressDashes);
}

// The 5498-ESA on its 22-line preprinted form; no second street line.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 41, Amount("Box1", kMask11)},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerPhoneAsked)},
    {7, 41, Amount("Box2", kMask11)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {14, 7, Of(What::StreetLine, 32)},
    {16, 7, Of(What::CityLine32, 32)},
    {18, 7, Text("Account")},
};

// Rows within the form's third of the page, in the order they are sent;
// each item stands where its kind of sheet wants it.
constexpr PclItem kPcl[] = {
    {Overlay, 21.5, 1.75, Mark("Void")},
    {NoOverlay, 29.25, 1.75, Mark("CorrectedG")},
    {Overlay, 29.5, 1.75, Mark("CorrectedG")},
    {NoOverlay, 3, 4.45, Of(What::PayerName1)},
    {Overlay, 3, 3.85, Of(What::PayerName1)},
    {NoOverlay, 3, 5.25, Of(What::PayerName2)},
    {Overlay, 3, 4.85, Of(What::PayerName2)},
    {NoOverlay, 3, 6.05, Of(What::PayerStreet1)},
    {Overlay, 3, 5.85, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.85, Of(What::PayerStreet2)},
    {Preprinted, 3, 7.65, Of(What::PayerPhoneAsked)},
    {Overlay, 3, 7.85, Of(What::PayerPhoneAsked)},
    {NoOverlay, 7, 9.9, Of(What::PayerTIN)},
    {Overlay, 7, 9.75, Of(What::PayerTIN)},
    {NoOverlay, 23, 9.9, Computed(&WholeTIN)},
    {Overlay, 23, 9.75, Of(What::RecipientTIN)},
    {FedCopyA, 3, 11.8, Text("Name1")},
    {FedCopyA, 3, 12.8, Text("Name2")},
    {FedCopyA, 3, 14.8, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 16.8, Of(What::CityLineWide)},
    {Preprinted, 3, 11.9, Of(What::RecipientLine, 1)},
    {Preprinted, 3, 12.9, Of(What::RecipientLine, 2)},
    {Preprinted, 3, 13.9, Of(What::RecipientLine, 3)},
    {Preprinted, 3, 14.9, Of(What::RecipientLine, 4)},
    {Preprinted, 3, 15.9, Of(What::RecipientLine, 5)},
    {Preprinted, 3, 16.9, Of(What::RecipientLine, 6)},
    {Overlay, 3, 11.75, Of(What::RecipientLine, 1)},
    {Overlay, 3, 12.75, Of(What::RecipientLine, 2)},
    {Overlay, 3, 13.75, Of(What::RecipientLine, 3)},
    {Overlay, 3, 14.75, Of(What::RecipientLine, 4)},
    {Overlay, 3, 15.75, Of(What::RecipientLine, 5)},
    {Overlay, 3, 16.75, Of(What::RecipientLine, 6)},
    {NoOverlay, 4, 18.8, Text("Account")},
    {Overlay, 4, 18.75, Text("Account")},
    {NoOverlay, 38, 4.6, Amount("Box1", kMask13)},
    {Overlay, 38, 4.5, Amount("Box1", kMask13)},
    {NoOverlay, 38, 7.8, Amount("Box2", kMask13)},
    {Overlay, 38, 7.3, Amount("Box2", kMask13)},
};

// The alignment form: the beneficiary's name and street filled with "X", a
// void return.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void"};

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096's "X" in the 5498-ESA box on line 22 and row 28.25.
        entry::RawLayouts l{kDot, {7, 20, 0, 75, 39, 22}, kPcl, {0, 35.75, true, 28.25},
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
        l.tokens = {{S("~1"), S("Box1"), K::Amount}, {S("~2"), S("Box2"), K::Amount}};
        l.fillToken = &F5498Printing::PhoneToken;
        l.common = {
            .correctedMark = {33, 3},
            .payerFirstLine = {6.5, 5.4},
            .payerLineStep = 0.8,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.8},
            .payerTIN = {10, 11},
            .recipientTIN = {26, 11},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.5},
            .name1 = {6.5, 13},
            .name2 = {6.5, 14},
            .streetLine = {6.5, 16},
            .street2 = {},
            .cityLine = {6.5, 18},
            .account = {7, 20},
            .secondTINMark = {},
            .phoneAsked = true,
        };
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        l.boxes = {
            box("~1", "Box1", 42, 6, GdiItemKind::Amount),
            box("~2", "Box2", 42, 8.8, GdiItemKind::Amount),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    // The instructions stand in the middle third under Copy B in the top one;
    // the pressure-seal sheet is a letter page of three.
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
    d.printFormType = S("5498-ESA");
    d.printOffsetRow = 24;
    d.column1096 = 39;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace F5498EPrinting

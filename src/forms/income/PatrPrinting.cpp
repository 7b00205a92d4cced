// Where the 1099-PATR's print runs put each item of a return. Three forms
// share a page on every path: 22 print lines, or 11/3 inch, apart. The payer
// box of the preprinted form is short: the raw paths print the payer's name,
// street and city only, the data-only form four lines. The form images take
// the places of their tokens from the data-only layout (tools/formplaces).
#include "forms/income/PatrPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"

namespace PatrPrinting {

namespace {

using namespace rawlayout;

// The dot-matrix amounts; the PCL form takes the wider mask.
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";

// The 1099-PATR on its 22-line preprinted form: box 1 stands above the
// payer's first line; the form's last four lines stay empty.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {3, 41, Amount("Patronage", kMask11)},
    {4, 7, Of(What::PayerName1, 32)},
    {5, 7, Of(What::PayerName2, 32)},
    {5, 41, Amount("NonPatronage", kMask11)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerPhone)},
    {7, 41, Amount("PerUnitRetain", kMask11)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {9, 41, Amount("Federal", kMask11)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {12, 41, Amount("Redemption", kMask11)},
    {12, 55, Amount("DomesticDeduction", kMask11)},
    {14, 7, Of(What::StreetLine, 32)},
    {14, 55, Amount("InvestmentCredit", kMask11)},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 41, Amount("WorkOpportunityCredit", kMask11)},
    {16, 55, Amount("PatronAMTAdjustment", kMask11)},
    {18, 7, Text("Account")},
    {18, 36, Mark("SecondTINNotice")},
    {18, 41, Amount("Box10", kMask11)},
    {18, 53, Text("Box10Type")},
};

// Rows within the form's third of the page, in the order they are sent.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.5, Of(What::PayerName1)},
    {AnyPage, 3, 5.5, Of(What::PayerName2)},
    {AnyPage, 3, 6.5, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.8, Of(What::PayerPhone)},
    {AnyPage, 7, 9.7, Of(What::PayerTIN)},
    {AnyPage, 23, 9.7, Of(What::RecipientTIN)},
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
    {AnyPage, 32.5, 18.8, Mark("SecondTINNotice")},
    {AnyPage, 38, 3.8, Amount("Patronage", kMask12)},
    {AnyPage, 38, 5.8, Amount("NonPatronage", kMask12)},
    {AnyPage, 38, 7.8, Amount("PerUnitRetain", kMask12)},
    {AnyPage, 38, 9.8, Amount("Federal", kMask12)},
    {AnyPage, 38, 12.8, Amount("Redemption", kMask12)},
    {AnyPage, 52, 12.8, Amount("DomesticDeduction", kMask12)},
    {AnyPage, 52, 14.8, Amount("InvestmentCredit", kMask12)},
    {AnyPage, 38, 16.8, Amount("WorkOpportunityCredit", kMask12)},
    {AnyPage, 52, 16.8, Amount("PatronAMTAdjustment", kMask12)},
    {AnyPage, 38, 18.8, Amount("Box10", kMask12)},
    {AnyPage, 51, 18.8, Text("Box10Type")},
};

// The alignment form: the recipient's block and the kind of credit filled
// with "X" (the kind takes its first 15), a void return with its second TIN
// notice.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street", "Box10Type"};
constexpr const char* kAlignmentMarks[] = {"Void", "SecondTINNotice"};

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096's e-mail line starts a column further right than the
        // other forms', its "X" in the 1099-PATR box on line 22.
        DotTransmittal dot{7, 20, 46, 75, 7};
        dot.markLine = 22;
        dot.emailColumn = 7;
        entry::RawLayouts l{kDot, dot, kPcl, {43, 3.75, true, 28.25}, {kAlignmentFilled, kAlignmentMarks}};
        l.shortPayerOnDot = true;
        l.shortPayerOnPcl = true;
        // Two to a PCL page, the second 22 rows below the first.
        l.pclFormsPerPage = 2;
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
        // The images show the amounts by the ordinary mask.
        const auto token = [](const char* name, const char* field, GdiTokenKind kind) {
            return GdiToken{S(name), S(field), kind, {}, 0, {}};
        };
        using K = GdiTokenKind;
        l.tokens = {
            token("~1", "Patronage", K::Amount),
            token("~2", "NonPatronage", K::Amount),
            token("~3", "PerUnitRetain", K::Amount),
            token("~4", "Federal", K::Amount),
            token("~5", "Redemption", K::Amount),
            token("~6", "DomesticDeduction", K::Amount),
            token("~7", "InvestmentCredit", K::Amount),
            token("~8", "WorkOpportunityCredit", K::Amount),
            token("~9", "PatronAMTAdjustment", K::Amount),
            token("~10A", "Box10", K::Amount),
            token("~10B", "Box10Type", K::Text),
        };
        // The data-only form keeps four payer lines above the telephone.
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.2},
            .payerLineStep = 0.8,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.8},
            .payerTIN = {10, 10.75},
            .recipientTIN = {26, 10.75},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.8},
            .name1 = {6.5, 12.75},
            .name2 = {6.5, 13.75},
            .streetLine = {6.5, 15.75},
            .street2 = {},
            .cityLine = {6.5, 17.75},
            .account = {7, 19.75},
            .secondTINMark = {36, 19.8},
        };
        // The data-only amounts take the wide mask (the item's default).
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        l.boxes = {
            box("~1", "Patronage", 42, 4.8, GdiItemKind::Amount),
            box("~2", "NonPatronage", 42, 6.8, GdiItemKind::Amount),
            box("~3", "PerUnitRetain", 42, 8.8, GdiItemKind::Amount),
            box("~4", "Federal", 42, 10.8, GdiItemKind::Amount),
            box("~5", "Redemption", 42, 13.8, GdiItemKind::Amount),
            box("~6", "DomesticDeduction", 56, 13.8, GdiItemKind::Amount),
            box("~7", "InvestmentCredit", 56, 15.8, GdiItemKind::Amount),
            box("~8", "WorkOpportunityCredit", 42, 17.8, GdiItemKind::Amount),
            box("~9", "PatronAMTAdjustment", 56, 17.8, GdiItemKind::Amount),
            box("~10A", "Box10", 42, 19.8, GdiItemKind::Amount),
            box("~10B", "Box10Type", 54, 19.8, GdiItemKind::Text),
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
        {QRectF(0.625, 0.35, 7.5, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.35, 7.5, 3.2));
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    // Three forms a page on every path; the 1096's "X" of the 1099-PATR.
    d.printFormType = S("1099-PATR");
    d.printOffsetRow = 5;
    d.column1096 = 7;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace PatrPrinting

// Where the 1099-SA's print runs put each item of a return. Three forms share
// a page on the dot-matrix stock and the driver's sheet (22 print lines, or
// 11/3 inch, apart); the PCL page holds two, one slot apart. The form images
// take the places of their tokens from the data-only layout (tools/formplaces).
#include "forms/retirement/SAPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/retirement/QPrinting.h"
#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"

namespace SAPrinting {

namespace {

using namespace rawlayout;

constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";

// The 1099-SA on its 22-line preprinted form; lines 19 to 22 stay empty.
// The telephone line shows when the client prints its telephone.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerPhoneAsked)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {9, 41, Amount("Box1", kMask11)},
    {9, 55, Amount("Box2", kMask11)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {12, 46, Text("DistributionCode")},
    {12, 55, Amount("Box4", kMask11)},
    {13, 46, Mark("Box5HSA")},
    {14, 7, Of(What::StreetLine, 32)},
    {14, 46, Mark("Box5Archer")},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 46, Mark("Box5MSA")},
    {18, 7, Text("Account")},
};

// The payer and recipient columns first, then the boxes.
constexpr PclItem kPcl[] = {
    {AnyPage, 29, 1.8, Mark("CorrectedG")},
    {AnyPage, 3, 4.3, Of(What::PayerName1)},
    {AnyPage, 3, 5.1, Of(What::PayerName2)},
    {AnyPage, 3, 5.9, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.7, Of(What::PayerStreet2)},
    {AnyPage, 3, 7.8, Of(What::PayerPhoneAsked)},
    {AnyPage, 7, 9.8, Of(What::PayerTIN)},
    {AnyPage, 23, 9.8, Of(What::RecipientTIN)},
    {RecipientCopy, 3, 11.75, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 12.75, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 13.75, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 14.75, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 15.75, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 16.75, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 11.8, Text("Name1")},
    {FedCopyA, 3, 12.8, Text("Name2")},
    {FedCopyA, 3, 14.8, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 16.8, Of(What::CityLineWide)},
    {AnyPage, 4, 18.8, Text("Account")},
    {AnyPage, 38, 9.8, Amount("Box1", kMask12)},
    {AnyPage, 52, 9.8, Amount("Box2", kMask12)},
    {AnyPage, 43, 12.3, Text("DistributionCode")},
    {AnyPage, 52, 12.8, Amount("Box4", kMask12)},
    {AnyPage, 43, 14, Mark("Box5HSA")},
    {AnyPage, 43, 15.2, Mark("Box5Archer")},
    {AnyPage, 43, 16.7, Mark("Box5MSA")},
};

// The alignment form: the recipient's block filled with "X", a void return.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void"};

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // No federal income tax withheld on the 1096 of the 1099-SA.
        entry::RawLayouts l{kDot, {7, 20, 0, 75, 23, 22}, kPcl, {0, 19.75, true, 28.25},
                            {kAlignmentFilled, kAlignmentMarks}};
        // Three payer lines on the dot-matrix form, four on the PCL form.
        l.shortPayerOnDot = true;
        l.fourLinePayer = true;
        l.pclFormsPerPage = 2;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiItemKind;
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        using K = GdiTokenKind;
        l.tokens = {
            {S("~1"), S("Box1"), K::Amount},     {S("~2"), S("Box2"), K::Amount},
            {S("~3"), S("DistributionCode"), K::Text}, {S("~4"), S("Box4"), K::Amount},
            {S("~5A"), S("Box5HSA"), K::Mark},   {S("~5B"), S("Box5Archer"), K::Mark},
            {S("~5C"), S("Box5MSA"), K::Mark},
        };
        // The recipient, the TINs and the account stand as on the 1099-Q;
        // the payer block is the short one, its telephone as the client asks.
        l.common = QPrinting::GdiLayout().common;
        l.common.payerFirstLine = {6.5, 5.5};
        l.common.payerLineStep = 1;
        l.common.fourLinePayer = false;
        l.common.shortPayer = true;
        l.common.phoneAsked = true;
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        l.boxes = {
            box("~1", "Box1", 42, 10.9, GdiItemKind::Amount, kMask11),
            box("~2", "Box2", 56, 10.9, GdiItemKind::Amount, kMask11),
            box("~3", "DistributionCode", 47, 13.9, GdiItemKind::Text),
            box("~4", "Box4", 56, 13.9, GdiItemKind::Amount, kMask11),
            box("~5A", "Box5HSA", 46, 15.1, GdiItemKind::Mark),
            box("~5B", "Box5Archer", 46, 16.25, GdiItemKind::Mark),
            box("~5C", "Box5MSA", 46, 17.75, GdiItemKind::Mark),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    // The instructions stand in the middle third under Copy B in the top one.
    static const entry::PrintGeometry geometry = PrintSheets::ThreeToThePage(
        QRectF(0.5, 0.35, 7.3, 3.2),
        {QRectF(0.6, 0.35, 7.5, 3.1394), QRectF(0.6, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.35, 7.5, 3.1394));
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    d.printFormType = S("1099-SA");
    d.printOffsetRow = 16;
    d.column1096 = 23;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace SAPrinting

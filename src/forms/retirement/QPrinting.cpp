// Where the 1099-Q's print runs put each item of a return. Three forms share
// a page on the dot-matrix stock and the driver's sheet (22 print lines, or
// 11/3 inch, apart); the PCL page holds two, one slot apart. The form images
// take the places of their tokens from the data-only layout (tools/formplaces).
#include "forms/retirement/QPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"

namespace QPrinting {

namespace {

using namespace rawlayout;

constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask13 = "0000000000.00;(000000000.00)";

// The fair market value of a Coverdell ESA, and its label, show only when
// there is one, whatever the zero setting.
bool NeverZero(const db::Table&) { return false; }
Currency Fmv(const db::Table& row) { return row.FieldByName(S("FMV")).AsCurrency(); }
// On the data-only form in its wide mask: a CORR (G) return's zero stays blank too.
QString FmvDataOnly(const db::Table& row)
{
    if (Fmv(row).IsZero())
        return {};
    return Vexa::BlankLeadingZeros(rtl::FormatCurr(GdiLayouts::kDataOnlyMask, Fmv(row)));
}
QString FmvLabel(const db::Table& row) { return Fmv(row).IsZero() ? QString() : S("(FMV)"); }
QString DistributionCode(const db::Table& row)
{
    const QString code = row.FieldByName(S("DistCode")).AsString();
    return code.trimmed().isEmpty() ? QString() : S("DISTRIBUTION CODE ") + code;
}

constexpr Item FmvAmount(const char* mask) { return {What::Amount, "FMV", 0, mask, nullptr, nullptr, &NeverZero}; }

// The 1099-Q on its 22-line preprinted form; lines 19 to 22 stay empty.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 41, Amount("Box1", kMask11)},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerPhone)},
    {7, 41, Amount("Box2", kMask11)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {9, 41, Amount("Box3", kMask11)},
    {9, 66, Mark("Box4")},
    {11, 7, Text("Name1", 32)},
    {11, 66, Mark("Box6")},
    {12, 7, Text("Name2", 32)},
    {12, 45, Mark("Box5P")},
    {12, 52, Mark("Box5S")},
    {13, 52, Mark("Box5C")},
    {14, 7, Of(What::StreetLine, 32)},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 41, FmvAmount(kMask11)},
    {16, 55, ComputedIfAny(&FmvLabel)},
    {17, 41, ComputedIfAny(&DistributionCode)},
    {18, 7, Text("Account")},
};

// The payer and recipient columns first, then the boxes.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.75, 1.8, Mark("CorrectedG")},
    {AnyPage, 3, 4.8, Of(What::PayerName1)},
    {AnyPage, 3, 5.7, Of(What::PayerName2)},
    {AnyPage, 3, 6.6, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.8, Of(What::PayerPhone)},
    {AnyPage, 7, 9.75, Of(What::PayerTIN)},
    {AnyPage, 23, 9.75, Of(What::RecipientTIN)},
    {RecipientCopy, 3, 11.75, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 12.75, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 13.75, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 14.75, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 15.75, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 16.75, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 11.75, Text("Name1")},
    {FedCopyA, 3, 12.75, Text("Name2")},
    {FedCopyA, 3, 14.75, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 16.75, Of(What::CityLineWide)},
    {AnyPage, 4, 18.75, Text("Account")},
    {AnyPage, 38, 4.75, Amount("Box1", kMask13)},
    {AnyPage, 38, 7.75, Amount("Box2", kMask13)},
    {AnyPage, 38, 9.75, Amount("Box3", kMask13)},
    {AnyPage, 62.75, 9.9, Mark("Box4")},
    {AnyPage, 41.75, 12.9, Mark("Box5P")},
    {AnyPage, 48.85, 12.9, Mark("Box5S")},
    {AnyPage, 48.85, 13.9, Mark("Box5C")},
    {AnyPage, 62.75, 12, Mark("Box6")},
    {AnyPage, 38, 17, FmvAmount(kMask13)},
    {AnyPage, 52, 17, ComputedIfAny(&FmvLabel)},
    {AnyPage, 42, 18, ComputedIfAny(&DistributionCode)},
};

// The alignment form: the recipient's block filled with "X", every box ticked.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void", "Box4", "Box5P", "Box5S", "Box5C", "Box6"};

std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    const db::Table& row = window.txForm();
    if (token == QLatin1String("~FMV"))
        return Fmv(row).IsZero() ? QString()
                                 : window.FormatAmount(GdiLayouts::kImageMask, Fmv(row)) + S(" (FMV)");
    if (token == QLatin1String("~DCODE"))
        return DistributionCode(row);
    return std::nullopt;
}

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // No federal income tax withheld on the 1096 of the 1099-Q.
        entry::RawLayouts l{kDot, {7, 20, 0, 75, 11, 22}, kPcl, {0, 7.75, true, 28.25},
                            {kAlignmentFilled, kAlignmentMarks}};
        l.shortPayerOnDot = true;
        l.shortPayerOnPcl = true;
        l.pclFormsPerPage = 2;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiItem;
        using entry::GdiItemKind;
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        using K = GdiTokenKind;
        l.tokens = {
            {S("~1"), S("Box1"), K::Amount},  {S("~2"), S("Box2"), K::Amount},   {S("~3"), S("Box3"), K::Amount},
            {S("~4"), S("Box4"), K::Mark},    {S("~5.1"), S("Box5P"), K::Mark}, {S("~5.2"), S("Box5S"), K::Mark},
            {S("~5.3"), S("Box5C"), K::Mark}, {S("~6"), S("Box6"), K::Mark},
        };
        l.fillToken = &FillToken;
        l.common = {
            .correctedMark = {33, 3},
            .payerFirstLine = {6.5, 5.3},
            .payerLineStep = 0.8,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.8},
            .payerTIN = {10, 10.9},
            .recipientTIN = {27, 10.9},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.8},
            .name1 = {6.5, 12.9},
            .name2 = {6.5, 13.9},
            .streetLine = {6.5, 15.9},
            .street2 = {},
            .cityLine = {6.5, 17.9},
            .account = {7, 19.9},
            .secondTINMark = {},
        };
        // The data-only amounts take the wide mask (the item's default).
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        GdiItem fmv = box("~FMV", "FMV", 42, 18.5, GdiItemKind::Computed);
        fmv.compute = &FmvDataOnly;
        GdiItem fmvLabel = box("", "", 55, 18.5, GdiItemKind::Computed);
        fmvLabel.compute = &FmvLabel;
        GdiItem code = box("~DCODE", "DistCode", 45, 19.5, GdiItemKind::Computed);
        code.compute = &DistributionCode;
        l.boxes = {
            box("~1", "Box1", 42, 5.7, GdiItemKind::Amount),
            box("~2", "Box2", 42, 8.7, GdiItemKind::Amount),
            box("~3", "Box3", 42, 10.8, GdiItemKind::Amount),
            box("~4", "Box4", 66, 11.1, GdiItemKind::Mark),
            box("~5.1", "Box5P", 45, 14.1, GdiItemKind::Mark),
            box("~5.2", "Box5S", 52.5, 14.1, GdiItemKind::Mark),
            box("~5.3", "Box5C", 52.5, 15.1, GdiItemKind::Mark),
            box("~6", "Box6", 66, 13.1, GdiItemKind::Mark),
            fmv,
            fmvLabel,
            code,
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
        {QRectF(0.625, 0.4, 7.5, 3.0972), QRectF(0.5625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.35, 7.5, 3.0972));
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    d.printFormType = S("1099-Q");
    d.printOffsetRow = 12;
    d.column1096 = 11;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace QPrinting

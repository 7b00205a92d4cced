// Where the 1098's print runs put each item of a return. Three forms share a
// page on every path: 22 print lines, or 11/3 inch, apart. Box 4 prints the
// description lines whole, the cooperative's apportioned amounts and the
// ownership among them; a client who does not report apartments prints the
// street alone on every path. The form images take the places of their
// tokens from the data-only layout (tools/formplaces).
#include "forms/f1098/T98Printing.h"
#include "platform/rtl/Text.h"

#include "forms/f1098/T98RecordRules.h"
#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"

namespace T98Printing {

namespace {

using namespace rawlayout;

// The amounts of the dot-matrix and PCL forms and of the data-only form.
constexpr const char* kMask10 = "0000000000.00;(000000000.00)";

// Entry n (from 0) of the return's box 4 lines, whole.
QString DescriptionLine(const db::Table& row, const db::Table& client, int n)
{
    return T98RecordRules::DescriptionLinesOf(row, &client).value(n);
}
template <int N>
QString DescriptionLineOf(const db::Table& row, const db::Table& client)
{
    return DescriptionLine(row, client, N);
}

// The 22-line preprinted form: the payer's block of four lines above the
// telephone; box 4's first two lines right of the recipient's street and city.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {3, 7, Of(What::PayerName1, 32)},
    {4, 7, Of(What::PayerName2, 32)},
    {5, 7, Of(What::PayerStreet1, 32)},
    {6, 7, Of(What::PayerStreet2, 32)},
    {7, 7, Of(What::PayerPhone)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {9, 41, Amount("Interest", kMask10)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {12, 41, Amount("PointsPaid", kMask10)},
    {14, 7, Of(What::StreetLine, 32)},
    {14, 41, Amount("Refund", kMask10)},
    {15, 41, ComputedWithClient(&DescriptionLineOf<0>)},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 41, ComputedWithClient(&DescriptionLineOf<1>)},
    {18, 7, Text("Account")},
};

// The items of every page, then those of the preprinted stock (the payer's
// lines closer together, boxes 2 and 3 a row lower, two lines of box 4),
// then those of the overlays (all four lines of box 4).
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {NoOverlay, 3, 4.1, Of(What::PayerName1)},
    {NoOverlay, 3, 5, Of(What::PayerName2)},
    {NoOverlay, 3, 5.9, Of(What::PayerStreet1)},
    {NoOverlay, 3, 6.8, Of(What::PayerStreet2)},
    {Overlay, 3, 3.8, Of(What::PayerName1)},
    {Overlay, 3, 4.8, Of(What::PayerName2)},
    {Overlay, 3, 5.8, Of(What::PayerStreet1)},
    {Overlay, 3, 6.8, Of(What::PayerStreet2)},
    {AnyPage, 3, 7.8, Of(What::PayerPhone)},
    {AnyPage, 7, 9.7, Of(What::PayerTIN)},
    {AnyPage, 22, 9.7, Of(What::RecipientTIN)},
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
    {AnyPage, 38, 9.7, Amount("Interest", kMask10)},
    {NoOverlay, 38, 12.7, Amount("PointsPaid", kMask10)},
    {NoOverlay, 38, 14.7, Amount("Refund", kMask10)},
    {NoOverlay, 38, 15.9, ComputedWithClient(&DescriptionLineOf<0>)},
    {NoOverlay, 38, 16.8, ComputedWithClient(&DescriptionLineOf<1>)},
    {Overlay, 38, 11.7, Amount("PointsPaid", kMask10)},
    {Overlay, 38, 13.7, Amount("Refund", kMask10)},
    {Overlay, 38, 15.8, ComputedWithClient(&DescriptionLineOf<0>)},
    {Overlay, 38, 16.8, ComputedWithClient(&DescriptionLineOf<1>)},
    {Overlay, 38, 17.8, ComputedWithClient(&DescriptionLineOf<2>)},
    {Overlay, 38, 18.8, ComputedWithClient(&DescriptionLineOf<3>)},
};

// The alignment form: the payer's block and the description lines filled
// with "X" (the lines take their 26), a void return.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street", "Desc1", "Desc2", "Desc3", "Desc4"};
constexpr const char* kAlignmentMarks[] = {"Void"};

// Box 4's lines "~4.1" to "~4.4": the description lines whole.
std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    static const QString lines[] = {S("~4.1"), S("~4.2"), S("~4.3"), S("~4.4")};
    for (int n = 0; n < 4; ++n)
        if (token == lines[n])
            return DescriptionLine(window.txForm(), window.ClientRow(), n);
    return std::nullopt;
}

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 carries no federal income tax withheld; its "X" in the 1098 box.
        entry::RawLayouts l{kDot, {7, 20, 0, 76, 15}, kPcl, {0, 11.75, true, 24.25},
                            {kAlignmentFilled, kAlignmentMarks}};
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
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        // The images show the amounts as wide as the data-only form.
        const auto amount = [](const char* name, const char* field) {
            return GdiToken{S(name), S(field), GdiTokenKind::Amount, S(kMask10), 0, {}};
        };
        l.tokens = {amount("~1", "Interest"), amount("~2", "PointsPaid"), amount("~3", "Refund")};
        l.fillToken = &FillToken;
        l.common = {
            .correctedMark = {32.5, 2.9},
            .payerFirstLine = {6.45, 5.2},
            .payerLineStep = 0.9,
            .fourLinePayer = true,
            .payerPhone = {6.45, 8.8},
            .payerTIN = {10, 10.8},
            .recipientTIN = {26, 10.8},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.45, 12.8},
            .name1 = {6.45, 12.8},
            .name2 = {6.45, 13.8},
            .streetLine = {6.45, 15.8},
            .street2 = {},
            .cityLine = {6.45, 17.8},
            .account = {7.5, 19.8},
            .secondTINMark = {},
        };
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        const auto line = [box](const char* token, QString (*compute)(const db::Table&, const db::Table&),
                                double at) {
            GdiItem item = box(token, "", 41.7, at, GdiItemKind::Computed);
            item.computeClient = compute;
            return item;
        };
        l.boxes = {
            box("~1", "Interest", 42, 10.8, GdiItemKind::Amount, kMask10),
            box("~2", "PointsPaid", 42, 13.8, GdiItemKind::Amount, kMask10),
            box("~3", "Refund", 42, 15.8, GdiItemKind::Amount, kMask10),
            line("~4.1", &DescriptionLineOf<0>, 17.1),
            line("~4.2", &DescriptionLineOf<1>, 17.9),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = [] {
        // The instructions stand in the middle third as Copy B in the top one.
        entry::PrintGeometry g = PrintSheets::ThreeToThePage(
            QRectF(0.5, 0.35, 7.3, 3.2),
            {QRectF(0.625, 0.375, 7.5, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
            QRectF(0.5, 11.0 / 3.0 + 0.35, 7.5, 3.2));
        g.omitApartmentColumn = S("T98SuppressApartment");
        return g;
    }();
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    // Three forms a page on every path; the 1096's "X" in the 1098 box.
    d.printFormType = S("1098");
    d.printOffsetRow = 17;
    d.column1096 = 15;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace T98Printing

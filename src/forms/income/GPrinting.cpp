// Where the 1099-G's print runs put each item of a return. Three forms share
// a page on every path: 22 print lines, or 11/3 inch, apart. The form images
// take the places of their tokens from the data-only layout (tools/formplaces).
#include "forms/income/GPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"

namespace GPrinting {

namespace {

using namespace rawlayout;

// The dot-matrix amounts; the PCL form takes the wider mask; the state
// taxes are narrower on both.
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";
constexpr const char* kMaskState = "0000000.00;(000000.00)";

// The 1099-G on its 22-line preprinted form; the form's last four lines stay
// empty. The filer's box of interest is not printed on this path.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {3, 7, Of(What::PayerName1, 32)},
    {4, 7, Of(What::PayerName2, 32)},
    {4, 41, Amount("Box1", kMask11)},
    {5, 7, Of(What::PayerStreet1, 32)},
    {6, 7, Of(What::PayerStreet2, 32)},
    {7, 7, Of(What::PayerPhone)},
    {7, 41, Amount("Box2", kMask11)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {9, 45, Text("Box3")},
    {9, 55, Amount("Box4", kMask11)},
    {11, 7, Text("Name1", 32)},
    {11, 41, Amount("Box5", kMask11)},
    {11, 55, Amount("Box6", kMask11)},
    {12, 7, Text("Name2", 32)},
    {13, 41, Amount("Box7", kMask11)},
    {13, 66, Mark("Box8")},
    {14, 7, Of(What::StreetLine, 32)},
    {15, 41, Amount("Box9", kMask11)},
    {16, 7, Of(What::CityLine32, 32)},
    {17, 42, Text("State1")},
    {17, 47, Text("PayerState1Number", 10)},
    {17, 57, Amount("State1Tax", kMaskState)},
    {18, 7, Text("Account")},
    {18, 42, Text("State2")},
    {18, 47, Text("PayerState2Number", 10)},
    {18, 57, Amount("State2Tax", kMaskState)},
};

// Rows within the form's third of the page, in the order they are sent. A
// payer's state number of more than 11 characters goes in the small font.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.1, Of(What::PayerName1)},
    {AnyPage, 3, 5, Of(What::PayerName2)},
    {AnyPage, 3, 5.9, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.8, Of(What::PayerStreet2)},
    {AnyPage, 3, 7.8, Of(What::PayerPhone)},
    {AnyPage, 7, 9.7, Of(What::PayerTIN)},
    {AnyPage, 23, 9.7, Of(What::RecipientTIN)},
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
    {AnyPage, 38.5, 17.7, Text("State1")},
    {AnyPage, 43.25, 17.7, StateNumber("PayerState1Number", 11)},
    {AnyPage, 55, 17.7, Amount("State1Tax", kMaskState)},
    {AnyPage, 38.5, 18.9, Text("State2")},
    {AnyPage, 43.25, 18.9, StateNumber("PayerState2Number", 11)},
    {AnyPage, 55, 18.9, Amount("State2Tax", kMaskState)},
    {AnyPage, 38, 4.7, Amount("Box1", kMask12)},
    {AnyPage, 38, 7.7, Amount("Box2", kMask12)},
    {AnyPage, 42, 9.7, Text("Box3")},
    {AnyPage, 52, 9.7, Amount("Box4", kMask12)},
    {AnyPage, 38, 11.7, Amount("Box5", kMask12)},
    {AnyPage, 52, 11.7, Amount("Box6", kMask12)},
    {AnyPage, 38, 13.7, Amount("Box7", kMask12)},
    {AnyPage, 62.25, 13.85, Mark("Box8")},
    {AnyPage, 38, 15.7, Amount("Box9", kMask12)},
    {RecipientCopy, 51.25, 15.7, Text("PMailBlankBox")},
};

// The alignment form: the recipient's block filled with "X", a void return.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void"};

bool NeverZero(const db::Table&) { return false; }

std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    if (token == QLatin1String("~BLANKTITLE"))
        return BlankTitle(window.txForm());
    return std::nullopt;
}

}  // namespace

QString BlankTitle(const db::Table& row)
{
    return row.FieldByName(S("BlankBox")).AsCurrency().IsZero() ? QString() : S("INTEREST INCOME");
}

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 of the 1099-G carries box 4 as tax withheld; its total
        // amount reported is zero, left blank on the PCL page.
        entry::RawLayouts l{kDot, {7, 20, 46, 76, 51}, kPcl, {44, 47.75, true, 24.25, false},
                             {kAlignmentFilled, kAlignmentMarks}};
        l.fourLinePayer = true;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using entry::GdiCopies;
        using entry::GdiItem;
        using entry::GdiItemKind;
        using entry::GdiToken;
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        // The images show the amounts by the ordinary mask; the amount for
        // the filer's use shows only when there is one.
        const auto token = [](const char* name, const char* field, GdiTokenKind kind) {
            return GdiToken{S(name), S(field), kind, {}, 0, {}};
        };
        using K = GdiTokenKind;
        GdiToken blank = token("~BLANK", "BlankBox", K::Amount);
        blank.showZero = &NeverZero;
        l.tokens = {
            token("~1", "Box1", K::Amount),
            token("~2", "Box2", K::Amount),
            token("~3", "Box3", K::Text),
            token("~4", "Box4", K::Amount),
            token("~5", "Box5", K::Amount),
            token("~6", "Box6", K::Amount),
            token("~7", "Box7", K::Amount),
            token("~8", "Box8", K::Mark),
            token("~9", "Box9", K::Amount),
            token("~10A1", "State1", K::Text),
            token("~10B1", "PayerState1Number", K::Text),
            token("~11.1", "State1Tax", K::Amount),
            token("~10A2", "State2", K::Text),
            token("~10B2", "PayerState2Number", K::Text),
            token("~11.2", "State2Tax", K::Amount),
            blank,
        };
        l.fillToken = &FillToken;
        l.common = {
            .correctedMark = {32.75, 2.9},
            .payerFirstLine = {6.5, 5.1},
            .payerLineStep = 0.9,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.8},
            .payerTIN = {10, 10.8},
            .recipientTIN = {27, 10.8},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.8},
            .name1 = {6.5, 12.8},
            .name2 = {6.5, 13.8},
            .streetLine = {6.5, 15.8},
            .street2 = {},
            .cityLine = {6.5, 17.8},
            .account = {7, 19.8},
            .secondTINMark = {},
        };
        // The data-only amounts take the wide mask (the item's default).
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        const auto stateNumber = [box](const char* token, const char* field, double line) {
            GdiItem item = box(token, field, 46.5, line, GdiItemKind::StateNumber);
            item.limit = 11;
            item.smallSize = 8;
            return item;
        };
        // The box for the filer's use: its text of interest under 1000 on
        // the copies, nothing on the preprinted Copy A.
        GdiItem filersUse = box("~BLANK", "PMailBlankBox", 54.5, 16.8, GdiItemKind::Text);
        filersUse.copies = GdiCopies::NotFedCopyA;
        l.boxes = {
            box("~1", "Box1", 42, 5.8, GdiItemKind::Amount),
            box("~2", "Box2", 42, 8.8, GdiItemKind::Amount),
            box("~3", "Box3", 45.5, 10.8, GdiItemKind::Text),
            box("~4", "Box4", 56, 10.8, GdiItemKind::Amount),
            box("~5", "Box5", 42, 12.8, GdiItemKind::Amount),
            box("~6", "Box6", 56, 12.8, GdiItemKind::Amount),
            box("~7", "Box7", 42, 14.8, GdiItemKind::Amount),
            box("~8", "Box8", 65.5, 14.95, GdiItemKind::Mark),
            box("~9", "Box9", 42, 16.8, GdiItemKind::Amount),
            filersUse,
            box("~10A1", "State1", 42.5, 18.8, GdiItemKind::Text),
            stateNumber("~10B1", "PayerState1Number", 18.8),
            box("~11.1", "State1Tax", 57, 18.8, GdiItemKind::Amount),
            box("~10A2", "State2", 42.5, 19.9, GdiItemKind::Text),
            stateNumber("~10B2", "PayerState2Number", 19.9),
            box("~11.2", "State2Tax", 57, 19.9, GdiItemKind::Amount),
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
        {QRectF(0.625, 0.3, 7.5, 3.25), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.35, 7.5, 3.25));
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    // Three forms a page on every path; the 1096's "X" of the 1099-G.
    d.printFormType = S("1099-G");
    d.printOffsetRow = 10;
    d.column1096 = 51;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace GPrinting

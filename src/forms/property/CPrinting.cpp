// Where the 1099-C's print runs put each item of a return. Three forms share
// a page on every path: 22 print lines, or 11/3 inch, apart. The form images
// take the places of their tokens from the data-only layout (tools/formplaces).
#include "forms/property/CPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/property/CReports.h"
#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"

namespace CPrinting {

namespace {

using namespace rawlayout;

// The dot-matrix amounts; the PCL and data-only forms take the wider mask.
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";

// The 1099-C on its 22-line preprinted form; the form's last four lines stay empty.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {3, 7, Of(What::PayerName1, 32)},
    {3, 42, Date("Canceled")},
    {4, 7, Of(What::PayerName2, 32)},
    {5, 7, Of(What::PayerStreet1, 32)},
    {5, 41, Amount("Amount", kMask11)},
    {6, 7, Of(What::PayerStreet2, 32)},
    {7, 7, Of(What::PayerPhone)},
    {7, 41, Amount("Interest", kMask11)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {10, 41, Text("Description1")},
    {11, 7, Text("Name1", 32)},
    {11, 41, Text("Description2")},
    {12, 7, Text("Name2", 32)},
    {12, 41, Text("Description3")},
    {14, 7, Of(What::StreetLine, 32)},
    {14, 66, Mark("Liable")},
    {16, 7, Of(What::CityLine32, 32)},
    {18, 7, Text("Account")},
    {18, 46, Text("ECode")},
    {18, 55, Amount("FairMarket", kMask11)},
};

// Rows within the form's third of the page, in the order they are sent.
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
    {FedCopyA, 3, 11.8, Text("Name1")},
    {FedCopyA, 3, 12.8, Text("Name2")},
    {FedCopyA, 3, 14.8, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 16.8, Of(What::CityLineWide)},
    {AnyPage, 4, 18.8, Text("Account")},
    {AnyPage, 39, 3.8, Date("Canceled")},
    {AnyPage, 38, 5.8, Amount("Amount", kMask12)},
    {AnyPage, 38, 7.8, Amount("Interest", kMask12)},
    {AnyPage, 40, 10.3, Text("Description1")},
    {AnyPage, 40, 11.3, Text("Description2")},
    {AnyPage, 40, 12.3, Text("Description3")},
    {AnyPage, 62.5, 14.5, Mark("Liable")},
    {AnyPage, 43, 18.9, Text("ECode")},
    {AnyPage, 52, 18.9, Amount("FairMarket", kMask12)},
};

// The alignment form: the debtor's block filled with "X", a void return
// whose event is dated now, the debtor personally liable.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void", "Liable"};

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 of the 1099-C carries no federal tax withheld: its total
        // amount reported is box 2.
        entry::RawLayouts l{kDot, {7, 20, 0, 76, 39}, kPcl, {0, 35.75, true},
                             {kAlignmentFilled, kAlignmentMarks, "Canceled"}};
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
        using entry::GdiTokenKind;
        entry::GdiLayout l;
        // The images show the amounts by the ordinary mask.
        l.tokens = {
            {S("~1"), S("Canceled"), GdiTokenKind::Date, {}, 0, {}},
            {S("~2"), S("Amount"), GdiTokenKind::Amount, {}, 0, {}},
            {S("~3"), S("Interest"), GdiTokenKind::Amount, {}, 0, {}},
            {S("~4.1"), S("Description1"), GdiTokenKind::Text, {}, 0, {}},
            {S("~4.2"), S("Description2"), GdiTokenKind::Text, {}, 0, {}},
            {S("~4.3"), S("Description3"), GdiTokenKind::Text, {}, 0, {}},
            {S("~5"), S("Liable"), GdiTokenKind::Mark, {}, 0, {}},
            {S("~6"), S("ECode"), GdiTokenKind::Text, {}, 0, {}},
            {S("~7"), S("FairMarket"), GdiTokenKind::Amount, {}, 0, {}},
        };
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.2},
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
            .account = {7, 19.9},
            .secondTINMark = {},
        };
        // The data-only amounts take the wide mask (the item's default).
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        l.boxes = {
            box("~1", "Canceled", 43, 4.9, GdiItemKind::Date),
            box("~2", "Amount", 42, 6.9, GdiItemKind::Amount),
            box("~3", "Interest", 42, 8.9, GdiItemKind::Amount),
            box("~4.1", "Description1", 43, 11.3, GdiItemKind::Text),
            box("~4.2", "Description2", 43, 12.3, GdiItemKind::Text),
            box("~4.3", "Description3", 43, 13.3, GdiItemKind::Text),
            box("~5", "Liable", 66, 15.5, GdiItemKind::Mark),
            box("~6", "ECode", 46.5, 19.9, GdiItemKind::Text),
            box("~7", "FairMarket", 56, 19.9, GdiItemKind::Amount),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    // The instructions stand 0.1 inch higher in their third than Copy B in its own.
    static const entry::PrintGeometry geometry = PrintSheets::ThreeToThePage(
        QRectF(0.5, 0.35, 7.3, 3.2),
        {QRectF(0.625, 0.3, 7.5, 3.3), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.25, 7.5, 3.3));
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    // Three forms a page on every path; the 1096's "X" of the 1099-C.
    d.printFormType = S("1099-C");
    d.printOffsetRow = 8;
    d.column1096 = 39;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
    d.controlReport = CReports::ControlReport();
    d.registers = CReports::Register();
}

}  // namespace CPrinting

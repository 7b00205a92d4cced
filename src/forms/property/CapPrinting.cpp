// Where the 1099-CAP's print runs put each item of a return. Three forms
// share a page on every path: 22 print lines, or 11/3 inch, apart. The form
// images take the places of their tokens from the data-only layout
// (tools/formplaces).
#include "forms/property/CapPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/property/CapReports.h"
#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"

namespace CapPrinting {

namespace {

using namespace rawlayout;

// The dot-matrix amounts; the PCL and data-only forms take the wider masks.
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";
constexpr const char* kShares9 = "000000000";
constexpr const char* kShares10 = "0000000000";

// The 1099-CAP on its 22-line preprinted form; the form's last four lines stay empty.
// The date of sale is asked by the window, so every return has one.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {3, 7, Of(What::PayerName1, 32)},
    {3, 42, Date("TransactionDate")},
    {4, 7, Of(What::PayerName2, 32)},
    {5, 7, Of(What::PayerStreet1, 32)},
    {5, 41, Amount("Receipts", kMask11)},
    {6, 7, Of(What::PayerStreet2, 32)},
    {7, 7, Of(What::PayerPhone)},
    {7, 41, Count("Shares", kShares9)},
    {7, 55, Text("Classes")},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {14, 7, Of(What::StreetLine, 32)},
    {16, 7, Of(What::CityLine32, 32)},
    {18, 7, Text("Account")},
};

// Rows within the form's third of the page, in the order they are sent.
constexpr PclItem kPcl[] = {
    {AnyPage, 30, 1.85, Mark("CorrectedG")},
    {AnyPage, 3, 4.1, Of(What::PayerName1)},
    {AnyPage, 3, 5, Of(What::PayerName2)},
    {AnyPage, 3, 5.9, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.8, Of(What::PayerStreet2)},
    {AnyPage, 3, 7.8, Of(What::PayerPhone)},
    {AnyPage, 5, 9.8, Of(What::PayerTIN)},
    {AnyPage, 22, 9.8, Of(What::RecipientTIN)},
    {RecipientCopy, 3, 11.8, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 12.8, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 13.8, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 14.8, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 15.8, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 16.8, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 11.75, Text("Name1")},
    {FedCopyA, 3, 12.75, Text("Name2")},
    {FedCopyA, 3, 14.75, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 16.75, Of(What::CityLineWide)},
    {AnyPage, 4, 18.75, Text("Account")},
    {AnyPage, 39, 3.8, Date("TransactionDate")},
    {AnyPage, 38, 5.8, Amount("Receipts", kMask12)},
    {AnyPage, 38, 7.8, Count("Shares", kShares10)},
    {AnyPage, 53, 7.8, Text("Classes")},
};

// The alignment form: the shareholder's block filled with "X", a void
// return sold now.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void"};

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 of the 1099-CAP carries no federal tax withheld: its total
        // amount reported is box 2.
        entry::RawLayouts l{kDot, {7, 20, 0, 76, 43}, kPcl, {0, 39.75, true},
                             {kAlignmentFilled, kAlignmentMarks, "TransactionDate"}};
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
        // The images show box 2 by the ordinary mask and the shares in eight digits.
        l.tokens = {
            {S("~1"), S("TransactionDate"), GdiTokenKind::Date, {}, 0, {}},
            {S("~2"), S("Receipts"), GdiTokenKind::Amount, {}, 0, {}},
            {S("~3"), S("Shares"), GdiTokenKind::Amount, S("00000000"), 0, {}},
            {S("~4"), S("Classes"), GdiTokenKind::Text, {}, 0, {}},
        };
        // The shareholder's name box stands lower than the other forms': the
        // data-only form leaves the block's first line out.
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.2},
            .payerLineStep = 0.9,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.8},
            .payerTIN = {10, 10.9},
            .recipientTIN = {26, 10.9},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.5},
            .name1 = {6.5, 12.9},
            .name2 = {6.5, 13.9},
            .streetLine = {6.5, 15.9},
            .street2 = {},
            .cityLine = {6.5, 17.9},
            .account = {7, 19.9},
            .secondTINMark = {},
            .firstRecipientLine = 2,
        };
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        l.boxes = {
            box("~1", "TransactionDate", 42.5, 4.9, GdiItemKind::Date),
            box("~2", "Receipts", 41, 6.9, GdiItemKind::Amount),
            box("~3", "Shares", 42, 8.9, GdiItemKind::Amount, kShares9),
            box("~4", "Classes", 56, 8.9, GdiItemKind::Text),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    // Every image of the 1099-CAP is 7.3 by 3.2 inches; the instructions
    // stand in their third as Copy B in its own.
    static const entry::PrintGeometry geometry = PrintSheets::ThreeToThePage(
        QRectF(0.5, 0.35, 7.3, 3.2),
        {QRectF(0.625, 0.3, 7.3, 3.2), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.35, 7.3, 3.2));
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    // Three forms a page on every path; the 1096's "X" of the 1099-CAP.
    d.printFormType = S("1099-CAP");
    d.printOffsetRow = 9;
    d.column1096 = 43;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
    d.controlReport = CapReports::ControlReport();
    d.registers = CapReports::Register();
}

}  // namespace CapPrinting

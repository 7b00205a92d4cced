// Where the 1099-S's print runs put each item of a return. Three forms share
// a page on every path: 22 print lines, or 11/3 inch, apart. The filer's
// block of the preprinted 1099-S has room for three lines and the telephone
// on the raw paths; the driver's data-only form prints four. The form images
// take the places of their tokens from the data-only layout
// (tools/formplaces).
#include "forms/property/SPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/property/SReports.h"
#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"

namespace SPrinting {

namespace {

using namespace rawlayout;

// The dot-matrix amounts, the PCL ones, and the data-only ones: each a digit
// wider than the last.
constexpr const char* kMask12 = "000000000.00;(00000000.00)";
constexpr const char* kMask13 = "0000000000.00;(000000000.00)";

// The 1099-S on its 22-line preprinted form; the form's last four lines stay
// empty. The filer's block holds the name, the street and the city line
// (its second and third lines), then the telephone. The date of closing is
// asked by the window, so every return has one.
constexpr DotItem kDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 42, Date("Closing")},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerPhone)},
    {7, 41, Amount("Gross", kMask12)},
    {9, 9, Of(What::PayerTIN)},
    {9, 26, Of(What::RecipientTIN)},
    {10, 41, Text("Description1")},
    {11, 7, Text("Name1", 32)},
    {11, 41, Text("Description2")},
    {12, 7, Text("Name2", 32)},
    {12, 41, Text("Description3")},
    {13, 41, Text("Description4")},
    {14, 7, Of(What::StreetLine, 32)},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 66, Mark("Receive")},
    {18, 7, Text("Account")},
    {18, 41, Amount("Tax", kMask12)},
};

// Rows within the form's third of the page, in the order they are sent.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.7, Of(What::PayerName1)},
    {AnyPage, 3, 5.7, Of(What::PayerName2)},
    {AnyPage, 3, 6.7, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.8, Of(What::PayerPhone)},
    {AnyPage, 7, 9.8, Of(What::PayerTIN)},
    {AnyPage, 23, 9.8, Of(What::RecipientTIN)},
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
    {AnyPage, 40, 4.5, Date("Closing")},
    {AnyPage, 38, 7.8, Amount("Gross", kMask13)},
    {AnyPage, 39, 11, Text("Description1")},
    {AnyPage, 39, 12, Text("Description2")},
    {AnyPage, 39, 13, Text("Description3")},
    {AnyPage, 39, 14, Text("Description4")},
    {AnyPage, 62.5, 16.4, Mark("Receive")},
    {AnyPage, 38, 18.8, Amount("Tax", kMask13)},
};

// The alignment form: the transferor's block filled with "X", a void return
// closed now whose transferor received property.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void", "Receive"};

// Box 3 of the images has a fifth line, which the return has nothing for.
std::optional<QString> FillToken(TEntryWindow&, const QString& token)
{
    if (token == QLatin1String("~3.5"))
        return QString();
    return std::nullopt;
}

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 of the 1099-S carries no federal tax withheld: its total
        // amount reported is box 2. Its box stands on the second row of
        // form types, its final-return mark a column further left.
        entry::RawLayouts l{kDot, {7, 20, 0, 75, 19, 22}, kPcl, {0, 15.75, true, 28.25},
                             {kAlignmentFilled, kAlignmentMarks, "Closing"}};
        l.shortPayerOnDot = true;
        l.shortPayerOnPcl = true;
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
        // The images show the amounts by the ordinary mask.
        l.tokens = {
            {S("~1"), S("Closing"), GdiTokenKind::Date, {}, 0, {}},
            {S("~2"), S("Gross"), GdiTokenKind::Amount, {}, 0, {}},
            {S("~3.1"), S("Description1"), GdiTokenKind::Text, {}, 0, {}},
            {S("~3.2"), S("Description2"), GdiTokenKind::Text, {}, 0, {}},
            {S("~3.3"), S("Description3"), GdiTokenKind::Text, {}, 0, {}},
            {S("~3.4"), S("Description4"), GdiTokenKind::Text, {}, 0, {}},
            {S("~4"), S("Receive"), GdiTokenKind::Mark, {}, 0, {}},
            {S("~5"), S("Tax"), GdiTokenKind::Amount, {}, 0, {}},
        };
        l.fillToken = &FillToken;
        l.common = {
            .correctedMark = {33, 3},
            .payerFirstLine = {6.5, 5.4},
            .payerLineStep = 0.8,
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
        // The data-only amounts have room for ten digits before the point.
        const auto box = [](auto... item) { return GdiLayouts::TokenBox(item...); };
        l.boxes = {
            box("~1", "Closing", 43, 5.8, GdiItemKind::Date),
            box("~2", "Gross", 42, 8.8, GdiItemKind::Amount, kMask13),
            box("~3.1", "Description1", 43, 12, GdiItemKind::Text),
            box("~3.2", "Description2", 43, 13, GdiItemKind::Text),
            box("~3.3", "Description3", 43, 14, GdiItemKind::Text),
            box("~3.4", "Description4", 43, 15, GdiItemKind::Text),
            box("~4", "Receive", 66, 17.5, GdiItemKind::Mark),
            box("~5", "Tax", 42, 19.8, GdiItemKind::Amount, kMask13),
        };
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    // The instructions are a little wider and shorter than Copy B; on the
    // pressure-seal sheet they stand half an inch down.
    static const entry::PrintGeometry geometry = [] {
        entry::PrintGeometry g = PrintSheets::ThreeToThePage(
            QRectF(0.5, 0.35, 7.3, 3.2),
            {QRectF(0.625, 0.5, 7.4, 2.8228), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
            QRectF(0.5, 11.0 / 3.0 + 0.35, 7.4, 2.8228));
        // The 1099-S box is on the 1096's second row of form types.
        g.transmittal.typeBoxLine = 29.25;
        return g;
    }();
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    // Three forms a page on every path; the 1096's "X" of the 1099-S.
    d.printFormType = S("1099-S");
    d.printOffsetRow = 14;
    d.column1096 = 19;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
    d.controlReport = SReports::ControlReport();
    d.registers = SReports::Register();
}

}  // namespace SPrinting

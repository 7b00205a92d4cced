// Where the 1099-A's print runs put each item of a return. Three forms share
// a page on every path: 22 print lines, or 11/3 inch, apart. The form images
// take the places of their tokens from the data-only layout (tools/formplaces).
#include "forms/property/APrinting.h"
#include "platform/rtl/Text.h"

#include "forms/property/AReports.h"
#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"
#include "platform/rtl/DateFormat.h"

namespace APrinting {

namespace {

using namespace rawlayout;

// The dot-matrix amounts; the PCL and driver forms take the wider mask.
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask13 = "0000000000.00;(000000000.00)";

// Box 1, the date of the lender's acquisition: nothing for a return without one.
QString AcquiredText(const db::Table& record)
{
    const db::Field& acquired = record.FieldByName(QStringLiteral("Acquired"));
    if (acquired.IsNull() || acquired.AsDateTime().date() == rtl::ZeroDate())
        return {};
    return rtl::FormatDateTime(QStringLiteral("mm/dd/yyyy"), acquired.AsDateTime());
}

// The 1099-A on its 22-line preprinted form.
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
    {9, 42, Computed(&AcquiredText)},
    {9, 55, Amount("Balance", kMask11)},
    {11, 7, Text("Name1", 32)},
    {12, 7, Text("Name2", 32)},
    {12, 55, Amount("FairMarket", kMask11)},
    {14, 7, Of(What::StreetLine, 32)},
    {14, 66, Mark("Responsible")},
    {16, 7, Of(What::CityLine32, 32)},
    {16, 41, Text("Description1")},
    {17, 41, Text("Description2")},
    {18, 7, Text("Account")},
};

// Rows within the form's third of the page, in the order they are sent.
constexpr PclItem kPcl[] = {
    {AnyPage, 29, 2, Mark("CorrectedG")},
    {AnyPage, 3, 4.2, Of(What::PayerName1)},
    {AnyPage, 3, 5.1, Of(What::PayerName2)},
    {AnyPage, 3, 6, Of(What::PayerStreet1)},
    {AnyPage, 3, 6.9, Of(What::PayerStreet2)},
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
    {AnyPage, 39.5, 9.7, Computed(&AcquiredText)},
    {AnyPage, 52, 9.7, Amount("Balance", kMask13)},
    {AnyPage, 52, 12.7, Amount("FairMarket", kMask13)},
    {AnyPage, 62, 14.5, Mark("Responsible")},
    {AnyPage, 40, 16.9, Text("Description1")},
    {AnyPage, 40, 17.9, Text("Description2")},
};

// The alignment form: the borrower's block filled with "X", a void return
// acquired now, the borrower personally liable.
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void", "Responsible"};

// Box 1 on the form images.
std::optional<QString> FillToken(TEntryWindow& window, const QString& token);

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 of the 1099-A carries no federal tax withheld; its total
        // amount reported stays zero but for the alignment page.
        entry::RawLayouts l{kDot, {7, 20, 0, 76, 31}, kPcl, {0, 27.75, false},
                             {kAlignmentFilled, kAlignmentMarks, "Acquired"}};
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
        l.tokens = {
            {S("~2"), S("Balance"), GdiTokenKind::Amount, S(kMask13), 0, {}},
            {S("~4"), S("FairMarket"), GdiTokenKind::Amount, S(kMask13), 0, {}},
            {S("~5"), S("Responsible"), GdiTokenKind::Mark, {}, 0, {}},
            {S("~6.1"), S("Description1"), GdiTokenKind::Text, {}, 0, {}},
            {S("~6.2"), S("Description2"), GdiTokenKind::Text, {}, 0, {}},
        };
        l.fillToken = &FillToken;
        l.common = {
            .correctedMark = {32.25, 2.9},
            .payerFirstLine = {6.5, 5.2},
            .payerLineStep = 0.9,
            .fourLinePayer = true,
            .payerPhone = {6.5, 8.9},
            .payerTIN = {10, 10.8},
            .recipientTIN = {26, 10.8},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 12.8},
            .name1 = {6.5, 12.8},
            .name2 = {6.5, 13.8},
            .streetLine = {6.5, 15.8},
            .street2 = {},
            .cityLine = {6.5, 17.8},
            .account = {7.5, 19.8},
            .secondTINMark = {},
        };
        const auto box = [](const char* token, const char* field, double column, double line, GdiItemKind kind) {
            GdiItem item = GdiLayouts::TokenBox(token, field, column, line, kind);
            if (kind == GdiItemKind::Amount)
                item.mask = S(kMask13);
            return item;
        };
        GdiItem acquired = box("~1", "Acquired", 43, 10.8, GdiItemKind::Computed);
        acquired.compute = &AcquiredText;
        l.boxes = {
            acquired,
            box("~2", "Balance", 55, 10.8, GdiItemKind::Amount),
            box("~4", "FairMarket", 55, 13.8, GdiItemKind::Amount),
            box("~5", "Responsible", 65, 16, GdiItemKind::Mark),
            box("~6.1", "Description1", 43, 18.5, GdiItemKind::Text),
            box("~6.2", "Description2", 43, 19.5, GdiItemKind::Text),
        };
        return l;
    }();
    return layout;
}

namespace {

std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    if (token == QLatin1String("~1"))
        return AcquiredText(window.txForm());
    return std::nullopt;
}

}  // namespace

const entry::PrintGeometry& Geometry()
{
    // The instructions stand in the middle third as Copy B in the top one.
    static const entry::PrintGeometry geometry = PrintSheets::ThreeToThePage(
        QRectF(0.5, 0.35, 7.3, 3.2),
        {QRectF(0.625, 0.35, 7.5, 2.9791), QRectF(0.625, 3.8, 7.3, 3.2), QRectF(0.5, 7.375, 7.3, 3.2)},
        QRectF(0.5, 11.0 / 3.0 + 0.35, 7.5, 2.9791));
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    // Three forms a page on every path; the 1096's "X" of the 1099-A.
    d.printFormType = S("1099-A");
    d.printOffsetRow = 6;
    d.column1096 = 31.35;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
    d.controlReport = AReports::ControlReport();
    d.registers = AReports::Register();
}

}  // namespace APrinting

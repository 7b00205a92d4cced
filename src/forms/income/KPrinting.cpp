// Where the 1099-K's print runs put each item of a return. Two forms share a
// page on every path: 33 print lines, or 5.5 inches, apart. The filer's block
// keeps all five lines, and the filer's type is the client's, not the
// return's. The form images take the places of their tokens from the
// data-only layout (tools/formplaces).
#include "forms/income/KPrinting.h"
#include "platform/rtl/Text.h"

#include "forms/income/KRecordRules.h"
#include "forms/shared/PrintSheets.h"
#include "framework/entry/EntryForm.h"
#include "framework/entry/EntryWindow.h"
#include "platform/db/Table.h"

namespace KPrinting {

namespace {

using namespace rawlayout;

constexpr const char* kMask10 = "0000000.00;(000000.00)";
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";
constexpr const char* kMask13 = "0000000000.00;(000000000.00)";

// The filer's type: the payment settlement entity, or either of the others.
constexpr Item FilerIsPse() { return ClientMark("T99KPSE"); }
constexpr Item FilerIsOther() { return ClientMark("T99KEPF", "T99KTPP"); }

// The 1099-K on its 33-line preprinted form, which has no VOID box; the
// form's last five lines stay empty.
constexpr DotItem kDot[] = {
    {1, 33, Mark("CorrectedG")},
    {3, 42, Of(What::PayerTIN)},
    {4, 7, Of(What::PayerName1, 32)},
    {5, 7, Of(What::PayerName2, 32)},
    {5, 42, Of(What::RecipientTIN)},
    {6, 7, Of(What::PayerStreet1)},
    {7, 7, Of(What::PayerStreet2, 32)},
    {8, 7, Of(What::PayerCityLine, 32)},
    {8, 41, Amount("Gross", kMask12)},
    {9, 7, Of(What::PayerPhone)},
    {10, 41, Amount("CardNotPresent", kMask12)},
    {10, 59, Text("MCC")},
    {11, 21, FilerIsPse()},
    {11, 38, Mark("TypePC")},
    {13, 21, FilerIsOther()},
    {13, 38, Mark("TypeTP")},
    {13, 41, Amount("NumTrx", "000000000")},
    {13, 55, Amount("Federal", kMask12)},
    {15, 7, Text("Name1", 32)},
    {15, 41, Amount("Jan", kMask12)},
    {15, 55, Amount("Feb", kMask12)},
    {16, 7, Text("Name2", 32)},
    {17, 41, Amount("Mar", kMask12)},
    {17, 55, Amount("Apr", kMask12)},
    {18, 7, Of(What::StreetLine, 32)},
    {19, 7, Text("Street2", 32)},
    {19, 41, Amount("May", kMask12)},
    {19, 55, Amount("Jun", kMask12)},
    {21, 41, Amount("Jul", kMask12)},
    {21, 55, Amount("Aug", kMask12)},
    {22, 7, Of(What::CityLine32, 32)},
    {23, 41, Amount("Sep", kMask12)},
    {23, 55, Amount("Oct", kMask12)},
    {24, 7, Text("PSENameToUse", 32)},
    {25, 7, Text("PSEPhoneToUse")},
    {25, 41, Amount("Nov", kMask12)},
    {25, 55, Amount("Dec", kMask12)},
    {27, 36, Mark("SecondTINNotice", "XX")},
    {27, 45, Text("State1")},
    {27, 55, Text("PayerState1Number", 12)},
    {27, 69, Amount("State1Tax", kMask10)},
    {28, 7, Text("Account")},
    {28, 45, Text("State2")},
    {28, 55, Text("PayerState2Number", 12)},
    {28, 69, Amount("State2Tax", kMask10)},
};

// Rows within the form's half of the page, in the order they are sent. The
// overlays draw the check boxes and the telephone's room a little apart from
// the preprinted Copy A: those items have a place on each.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.1, 1.7, Mark("CorrectedG")},
    {AnyPage, 3, 4.5, Of(What::PayerName1)},
    {AnyPage, 3, 5.5, Of(What::PayerName2)},
    {AnyPage, 3, 6.5, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.5, Of(What::PayerStreet2)},
    {AnyPage, 3, 8.5, Of(What::PayerCityLine)},
    {AnyPage, 39, 3.5, Of(What::PayerTIN)},
    {AnyPage, 39, 5.5, Of(What::RecipientTIN)},
    {AnyPage, 4, 24.5, Text("PSENameToUse")},
    {AnyPage, 4, 25.5, Text("PSEPhoneToUse")},
    {AnyPage, 4, 28.25, Text("Account")},
    {AnyPage, 38, 8.6, Amount("Gross", kMask13)},
    {AnyPage, 38, 10.9, Amount("CardNotPresent", kMask13)},
    {AnyPage, 56, 10.75, Text("MCC")},
    {AnyPage, 38, 13.75, Amount("NumTrx", "0000000000")},
    {AnyPage, 52, 13.75, Amount("Federal", kMask13)},
    {AnyPage, 38, 15.75, Amount("Jan", kMask13)},
    {AnyPage, 52, 15.75, Amount("Feb", kMask13)},
    {AnyPage, 38, 17.75, Amount("Mar", kMask13)},
    {AnyPage, 52, 17.75, Amount("Apr", kMask13)},
    {AnyPage, 38, 19.75, Amount("May", kMask13)},
    {AnyPage, 52, 19.75, Amount("Jun", kMask13)},
    {AnyPage, 38, 21.75, Amount("Jul", kMask13)},
    {AnyPage, 52, 21.75, Amount("Aug", kMask13)},
    {AnyPage, 38, 23.75, Amount("Sep", kMask13)},
    {AnyPage, 52, 23.75, Amount("Oct", kMask13)},
    {AnyPage, 38, 25.75, Amount("Nov", kMask13)},
    {AnyPage, 52, 25.75, Amount("Dec", kMask13)},
    {AnyPage, 42.5, 27.8, Text("State1")},
    {AnyPage, 51, 27.8, Text("PayerState1Number")},
    {AnyPage, 66, 27.85, Amount("State1Tax", kMask11)},
    {AnyPage, 42.5, 28.8, Text("State2")},
    {AnyPage, 51, 28.8, Text("PayerState2Number")},
    {AnyPage, 66, 28.85, Amount("State2Tax", kMask11)},
    {NoOverlay, 3, 9.75, Of(What::PayerPhone)},
    {Overlay, 3, 10.75, Of(What::PayerPhone)},
    {NoOverlay, 17, 12.05, FilerIsPse()},
    {Overlay, 18, 12.5, FilerIsPse()},
    {NoOverlay, 34, 12.05, Mark("TypePC")},
    {Overlay, 35, 12.5, Mark("TypePC")},
    {NoOverlay, 17, 13.7, FilerIsOther()},
    {Overlay, 18, 13.7, FilerIsOther()},
    {NoOverlay, 34, 13.7, Mark("TypeTP")},
    {Overlay, 35, 13.7, Mark("TypeTP")},
    {NoOverlay, 32.5, 27.8, Mark("SecondTINNotice")},
    {Overlay, 33, 28, Mark("SecondTINNotice")},
    {FedCopyA, 3, 15.6, Text("Name1")},
    {FedCopyA, 3, 16.6, Text("Name2")},
    {FedCopyA, 3, 18.9, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 19.9, Text("Street2")},
    {FedCopyA, 3, 22.5, Of(What::CityLineWide)},
    {RecipientCopy, 3, 15.6, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 16.6, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 17.6, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 18.6, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 19.6, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 20.6, Of(What::RecipientLine, 6)},
};

// The alignment form: the payee's block filled with "X" on a void return
// (which this form shows no mark for).
constexpr const char* kAlignmentFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kAlignmentMarks[] = {"Void"};

// ---- the driver path ----

using entry::GdiItem;
using entry::GdiItemKind;
using entry::GdiToken;
using entry::GdiTokenKind;

GdiToken Token(const char* token, const char* field, GdiTokenKind kind, const char* mask = nullptr)
{
    return {S(token), S(field), kind, mask ? S(mask) : QString(), 0, {}};
}

GdiItem Item(const char* token, const char* field, double column, double line, GdiItemKind kind = GdiItemKind::Amount,
             const char* mask = nullptr)
{
    GdiItem item;
    item.token = token ? S(token) : QString();
    item.field = S(field);
    item.at = {column, line};
    item.kind = kind;
    if (mask)
        item.mask = S(mask);
    return item;
}

GdiItem EitherFlag(const char* token, const char* field, const char* other, double column, double line)
{
    GdiItem item = Item(token, field, column, line, GdiItemKind::ClientMark);
    item.field2 = S(other);
    return item;
}

// Box 3 is a count, shown as its digits and left empty when there is none,
// whatever the zero setting says.
std::optional<QString> FillToken(TEntryWindow& window, const QString& token)
{
    if (token != QLatin1String("~3"))
        return std::nullopt;
    const int count = window.txForm().FieldByName(S("NumTrx")).AsInteger();
    return count == 0 ? QString() : QString::number(count);
}

}  // namespace

const entry::RawLayouts& RawLayouts()
{
    static const entry::RawLayouts layouts = [] {
        // The 1096 of the 1099-K reports the tax withheld (box 4) and box 1a.
        entry::RawLayouts l{kDot, {7, 20, 46, 75, 63}, kPcl, {45, 59.75}, {kAlignmentFilled, kAlignmentMarks}};
        l.widePayerOnDot = true;
        return l;
    }();
    return layouts;
}

const entry::GdiLayout& GdiLayout()
{
    static const entry::GdiLayout layout = [] {
        using K = GdiTokenKind;
        using I = GdiItemKind;
        entry::GdiLayout l;
        // The images show box 1 by the wide mask, the other amounts by the ordinary one.
        l.tokens = {
            {S("~P"), S("T99KPSE"), K::ClientMark, {}, 0, {}},
            {S("~E"), S("T99KEPF"), K::ClientMark, {}, 0, S("T99KTPP")},
            Token("~PC", "TypePC", K::Mark),
            Token("~TP", "TypeTP", K::Mark),
            Token("~PSENAME", "PSENameToUse", K::Text),
            Token("~PSEPHONE", "PSEPhoneToUse", K::Text),
            Token("~1A", "Gross", K::Amount, kMask12),
            Token("~1B", "CardNotPresent", K::Amount, kMask12),
            Token("~2", "MCC", K::Text),
            Token("~4", "Federal", K::Amount),
            Token("~6A", "State1", K::Text),
            Token("~7A", "PayerState1Number", K::Text),
            Token("~8A", "State1Tax", K::Amount),
            Token("~6B", "State2", K::Text),
            Token("~7B", "PayerState2Number", K::Text),
            Token("~8B", "State2Tax", K::Amount),
        };
        for (int m = 0; m < 12; ++m)
            l.tokens.push_back({S("~5") + QChar(u'A' + m), S(KRecordRules::kMonths[m]), K::Amount, {}, 0, {}});
        l.fillToken = &FillToken;
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.5},
            .payerLineStep = 1,
            .fourLinePayer = false,
            .payerPhone = {6.5, 11.15},
            .payerTIN = {43, 4.75},
            .recipientTIN = {43, 6.75},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 16.5},
            .name1 = {6.5, 16.5},
            .name2 = {6.5, 17.5},
            .streetLine = {6.5, 20},
            .street2 = {6.5, 21},
            .cityLine = {6.5, 23.75},
            .account = {7.5, 29},
            .secondTINMark = {36, 29},
        };
        // The data-only amounts take the wide mask (the item's default) but for the state's tax.
        l.boxes = {
            Item("~P", "T99KPSE", 21, 13.25, I::ClientMark),
            EitherFlag("~E", "T99KEPF", "T99KTPP", 21, 14.75),
            Item("~PC", "TypePC", 38, 13.25, I::Mark),
            Item("~TP", "TypeTP", 38, 14.75, I::Mark),
            Item("~PSENAME", "PSENameToUse", 6.5, 25.6, I::Text),
            Item("~PSEPHONE", "PSEPhoneToUse", 6.5, 26.6, I::Text),
            Item("~1A", "Gross", 42, 9.75),
            Item("~1B", "CardNotPresent", 42, 12.25),
            Item("~2", "MCC", 59, 11.75, I::Text),
            Item("~3", "NumTrx", 42, 14.75, I::Amount, "000000000"),
            Item("~4", "Federal", 56, 14.75),
        };
        for (int m = 0; m < 12; ++m) {
            const QByteArray token = "~5" + QByteArray(1, char('A' + m));
            l.boxes.push_back(
                Item(token.constData(), KRecordRules::kMonths[m], m % 2 ? 56 : 42, 16.75 + 2 * (m / 2)));
        }
        const std::vector<GdiItem> states = {
            Item("~6A", "State1", 45.5, 28.8, I::Text),
            Item("~7A", "PayerState1Number", 54, 28.8, I::Text),
            Item("~8A", "State1Tax", 69, 28.8, I::Amount, kMask11),
            Item("~6B", "State2", 45.5, 29.8, I::Text),
            Item("~7B", "PayerState2Number", 54, 29.8, I::Text),
            Item("~8B", "State2Tax", 69, 29.8, I::Amount, kMask11),
        };
        l.boxes.insert(l.boxes.end(), states.begin(), states.end());
        return l;
    }();
    return layout;
}

const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = PrintSheets::InformationReturn(
        {0.5, 0.3, 7.3, 4.8333}, {{{0.625, 0.75, 7.3, 4.0583}, {0.625, 5.25, 7.3, 4.75}, {0.5, 11, 7.3, 2.75}}},
        {7.3, 4.0583});
    return geometry;
}

void Describe(entry::FormDesc& d)
{
    // Two forms a page on every path; the 1096's "X" of the 1099-K.
    d.printFormType = S("1099-K");
    d.printOffsetRow = 3;
    d.column1096 = 63;
    d.rawLayouts = &RawLayouts();
    d.gdiLayout = &GdiLayout();
    d.printGeometry = &Geometry();
}

}  // namespace KPrinting

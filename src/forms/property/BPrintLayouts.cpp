// The 1099-B on paper. Two forms share a page on every path; its boxes of
// dates, check marks and the three Form 8949 lines are read from the row (the
// Form 8949 lines are its calculated columns).
#include "forms/property/BPrintLayouts.h"
#include "platform/rtl/Text.h"

#include "forms/shared/PrintSheets.h"

namespace BPrintLayouts {

namespace {

using namespace rawlayout;

// Each mask has two sections split by a semicolon, the second wrapped in parentheses with one
// digit fewer before the point; the number in each name is the length of the first section, e.g.
// 10 for 0000000.00. Dot-matrix amounts use the 12 mask and state tax the 10, while PCL goes one
// size up to 13 and 12.
constexpr const char* kMask10 = "0000000.00;(000000.00)";
constexpr const char* kMask12 = "000000000.00;(00000000.00)";
constexpr const char* kMask13 = "0000000000.00;(000000000.00)";

// Dot-matrix placements, listed in order of their first number, which rises from 1 to 29 down the
// table. Only CB8949A is placed, so this path prints the box letter without the other two Form
// 8949 lines. The payer and recipient text lines are given 32, and the two state numbers are plain
// Text given 11.
constexpr DotItem kDot[] = {
    {1, 33, Mark("CorrectedG")},
    {3, 7, Of(What::PayerName1, 32)},
    {4, 7, Of(What::PayerName2, 32)},
    {4, 48, Text("CB8949A")},
    {5, 7, Of(What::PayerStreet1, 32)},
    {6, 7, Of(What::PayerStreet2, 32)},
    {7, 7, Of(What::PayerCityLine, 32)},
    {7, 42, Text("Description")},
    {9, 7, Of(What::PayerPhone)},
    {9, 42, Date("Acquisition")},
    {9, 56, Date("Disposition")},
    {11, 41, Amount("Proceeds", kMask12)},
    {11, 55, Amount("Cost", kMask12)},
    {13, 9, Of(What::PayerTIN)},
    {13, 26, Of(What::RecipientTIN)},
    {13, 47, Text("Code")},
    {13, 55, Amount("Adjustments", kMask12)},
    {15, 7, Text("Name1", 32)},
    {15, 52, Mark("ShortTerm")},
    {16, 7, Text("Name2", 32)},
    {16, 52, Mark("LongTerm")},
    {16, 65, Mark("BasisReported")},
    {18, 7, Of(What::StreetLine, 32)},
    {18, 41, Amount("Federal", kMask12)},
    {18, 65, Mark("Noncovered")},
    {19, 7, Text("Street2", 32)},
    {20, 52, Mark("Gp")},
    {21, 7, Of(What::CityLine32, 32)},
    {21, 52, Mark("Gplc")},
    {21, 65, Mark("LossNotAllowed")},
    {24, 7, Text("Account")},
    {24, 36, Mark("SecondTINNotice")},
    {24, 41, Amount("Profit", kMask12)},
    {24, 55, Amount("UnrealLastYear", kMask12)},
    {26, 7, Text("Cusip")},
    {27, 41, Amount("UnrealThisYear", kMask12)},
    {27, 55, Amount("Aggregate", kMask12)},
    {28, 11, Text("State1")},
    {28, 17, Text("PayerState1Number", 11)},
    {28, 29, Amount("State1Tax", kMask10)},
    {29, 11, Text("State2")},
    {29, 17, Text("PayerState2Number", 11)},
    {29, 29, Amount("State2Tax", kMask10)},
    {29, 55, Amount("Bartering", kMask12)},
};

// The preprinted federal Copy A shows the recipient's own lines and only the
// letter of the Form 8949 box; every other copy the address block and the
// box's three lines.
constexpr PclItem kPcl[] = {
    {AnyPage, 29.75, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.5, Of(What::PayerName1)},
    {AnyPage, 3, 5.5, Of(What::PayerName2)},
    {AnyPage, 3, 6.5, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.5, Of(What::PayerStreet2)},
    {AnyPage, 3, 8.5, Of(What::PayerCityLine)},
    {AnyPage, 3, 9.65, Of(What::PayerPhone)},
    {AnyPage, 7, 13.75, Of(What::PayerTIN)},
    {AnyPage, 23, 13.75, Of(What::RecipientTIN)},
    {FedCopyA, 45, 4.5, Text("CB8949A")},
    {FedCopyA, 3, 15.65, Text("Name1")},
    {FedCopyA, 3, 16.65, Text("Name2")},
    {FedCopyA, 3, 18.65, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 19.65, Text("Street2")},
    {FedCopyA, 3, 22, Of(What::CityLineWide)},
    {RecipientCopy, 45, 4, Text("CB8949A")},
    {RecipientCopy, 38, 5, Text("CB8949B")},
    {RecipientCopy, 38, 6, Text("CB8949C")},
    {RecipientCopy, 3, 17, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 18, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 19, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 20, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 21, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 22, Of(What::RecipientLine, 6)},
    {AnyPage, 4, 24.75, Text("Account")},
    {AnyPage, 33, 24.75, Mark("SecondTINNotice")},
    {AnyPage, 4, 26.75, Text("Cusip")},
    {AnyPage, 38, 7.75, Text("Description")},
    {AnyPage, 39, 9.75, Date("Acquisition")},
    {AnyPage, 53, 9.75, Date("Disposition")},
    {AnyPage, 38, 11.75, Amount("Proceeds", kMask13)},
    {AnyPage, 52, 11.75, Amount("Cost", kMask13)},
    {AnyPage, 43, 13.75, Text("Code")},
    {AnyPage, 52, 13.75, Amount("Adjustments", kMask13)},
    {AnyPage, 48.8, 15.85, Mark("ShortTerm")},
    {AnyPage, 48.8, 16.85, Mark("LongTerm")},
    {AnyPage, 62.1, 16.85, Mark("BasisReported")},
    {AnyPage, 38, 18.75, Amount("Federal", kMask13)},
    {AnyPage, 62.1, 18.85, Mark("Noncovered")},
    {AnyPage, 48.8, 20.85, Mark("Gp")},
    {AnyPage, 48.8, 21.85, Mark("Gplc")},
    {AnyPage, 62.1, 21.85, Mark("LossNotAllowed")},
    {AnyPage, 38, 24.75, Amount("Profit", kMask13)},
    {AnyPage, 52, 24.75, Amount("UnrealLastYear", kMask13)},
    {AnyPage, 38, 27.75, Amount("UnrealThisYear", kMask13)},
    {AnyPage, 52, 27.75, Amount("Aggregate", kMask13)},
    {AnyPage, 52, 29.75, Amount("Bartering", kMask13)},
    {AnyPage, 7, 28.9, Text("State1")},
    {AnyPage, 14, 28.9, StateNumber("PayerState1Number", 11)},
    {AnyPage, 25, 28.9, Amount("State1Tax", kMask12)},
    {AnyPage, 7, 29.9, Text("State2")},
    {AnyPage, 14, 29.9, StateNumber("PayerState2Number", 11)},
    {AnyPage, 25, 29.9, Amount("State2Tax", kMask12)},
};

// Paired with kMarks as the last part of Raw's layouts; kMarks names each Mark field of kDot
// except CorrectedG.
constexpr const char* kFilled[] = {"Name1", "Name2", "Street"};
// The alignment form shows every check box of the form marked; it has no VOID box.
constexpr const char* kMarks[] = {"SecondTINNotice", "ShortTerm", "LongTerm", "BasisReported",
                                  "Gp", "Gplc", "Noncovered", "LossNotAllowed"};

// ---- the driver path ----

using entry::GdiCopies;
using entry::GdiItem;
using entry::GdiItemKind;
using entry::GdiToken;
using entry::GdiTokenKind;

// Builds a driver-path token that ties a token text to a row column. Only Amount tokens carry a
// mask, kMask12, one size narrower than the kMask13 the box items below get; the last two members
// are left at zero and empty.
GdiToken Token(const char* token, const char* field, GdiTokenKind kind)
{
    return {S(token), S(field), kind, kind == GdiTokenKind::Amount ? S(kMask12) : QString(), 0, {}};
}

// Builds a driver-path box placed at column, line. Callers that omit kind and copies get an amount
// printed on every copy, and only Amount items receive kMask13; other kinds keep the mask GdiItem
// starts with.
GdiItem Item(const char* field, double column, double line, GdiItemKind kind = GdiItemKind::Amount,
             GdiCopies copies = GdiCopies::Any)
{
    GdiItem item;
    item.field = S(field);
    item.at = {column, line};
    item.kind = kind;
    item.copies = copies;
    if (kind == GdiItemKind::Amount)
        item.mask = S(kMask13);
    return item;
}

// Goes through Item so the box keeps its Amount kind and Any copies, then drops kMask13 so state
// tax does not use the wide amount mask.
GdiItem StateTax(const char* field, double column, double line)
{
    GdiItem item = Item(field, column, line);
    item.mask.clear();  // the data-only form's ordinary mask
    return item;
}

// A StateNumber box with limit 12 and smallSize 8 set on top of Item's defaults; the raw layouts
// give the same state numbers 11.
GdiItem StateNumberItem(const char* field, double column, double line)
{
    GdiItem item = Item(field, column, line, GdiItemKind::StateNumber);
    item.limit = 12;
    item.smallSize = 8;
    return item;
}

}  // namespace

// The same object is returned on every call; a function-local static is initialised once, even
// under concurrent first calls.
const entry::RawLayouts& Raw()
{
    static const entry::RawLayouts layouts{kDot, {7, 20, 46, 75, 35}, kPcl, {43, 31.75}, {kFilled, kMarks}};
    return layouts;
}

// Builds the driver-path layout once through an immediately invoked lambda: token substitutions
// first, then the fixed payer and recipient places in common, then the box items.
const entry::GdiLayout& Gdi()
{
    static const entry::GdiLayout layout = [] {
        using K = GdiTokenKind;
        entry::GdiLayout l;
        // Thirty tokens, one per box column. The state number tokens are Text kind even though
        // their box items below are StateNumber, and every Amount token gets kMask12 from Token.
        l.tokens = {
            Token("~CUSIP", "Cusip", K::Text),
            Token("~89A", "CB8949A", K::Text),
            Token("~89B", "CB8949B", K::Text),
            Token("~89C", "CB8949C", K::Text),
            Token("~1A", "Description", K::Text),
            Token("~1B", "Acquisition", K::Date),
            Token("~1C", "Disposition", K::Date),
            Token("~1D", "Proceeds", K::Amount),
            Token("~1E", "Cost", K::Amount),
            Token("~1F", "Code", K::Text),
            Token("~1G", "Adjustments", K::Amount),
            Token("~2S", "ShortTerm", K::Mark),
            Token("~2L", "LongTerm", K::Mark),
            Token("~3", "BasisReported", K::Mark),
            Token("~4", "Federal", K::Amount),
            Token("~5", "Noncovered", K::Mark),
            Token("~6A", "Gp", K::Mark),
            Token("~6B", "Gplc", K::Mark),
            Token("~7", "LossNotAllowed", K::Mark),
            Token("~8", "Profit", K::Amount),
            Token("~9", "UnrealLastYear", K::Amount),
            Token("~10", "UnrealThisYear", K::Amount),
            Token("~11", "Aggregate", K::Amount),
            Token("~13", "Bartering", K::Amount),
            Token("~14A", "State1", K::Text),
            Token("~15A", "PayerState1Number", K::Text),
            Token("~16A", "State1Tax", K::Amount),
            Token("~14B", "State2", K::Text),
            Token("~15B", "PayerState2Number", K::Text),
            Token("~16B", "State2Tax", K::Amount),
        };
        // Designated initialisers name each place used, so any member of common not named keeps
        // its default; nonFederalTINLine is set to 0.
        l.common = {
            .correctedMark = {32.5, 3},
            .payerFirstLine = {6.5, 5.6},
            .payerPhone = {6.5, 10.8},
            .payerTIN = {10, 15},
            .recipientTIN = {27, 15},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 17.1},
            .name1 = {6.5, 16.9},
            .name2 = {6.5, 17.9},
            .streetLine = {6.5, 19.8},
            .street2 = {6.5, 20.8},
            .cityLine = {6.5, 23},
            .account = {7, 25.8},
            .secondTINMark = {36, 25.8},
        };
        using I = GdiItemKind;
        l.boxes = {
            Item("CB8949A", 47.9, 4.8, I::Text, GdiCopies::NotFedCopyA),
            Item("CB8949B", 40.9, 5.8, I::Text, GdiCopies::NotFedCopyA),
            Item("CB8949C", 40.9, 6.8, I::Text, GdiCopies::NotFedCopyA),
            Item("CB8949A", 47.9, 5.6, I::Text, GdiCopies::FedCopyA),
            Item("Cusip", 7, 27.8, I::Text),
            Item("Description", 40.9, 8.8, I::Text),
            Item("Acquisition", 43, 10.8, I::Date),
            Item("Disposition", 57, 10.8, I::Date),
            Item("Proceeds", 41, 12.8),
            Item("Cost", 55, 12.8),
            Item("Code", 47, 14.8, I::Text),
            Item("Adjustments", 55, 14.8),
            Item("ShortTerm", 51.55, 17, I::Mark),
            Item("LongTerm", 51.55, 18, I::Mark),
            Item("BasisReported", 65, 18, I::Mark),
            Item("Federal", 41, 19.8),
            Item("Noncovered", 65, 20, I::Mark),
            Item("Gp", 51.55, 22, I::Mark),
            Item("Gplc", 51.55, 23, I::Mark),
            Item("LossNotAllowed", 65, 23, I::Mark),
            Item("Profit", 41, 25.8),
            Item("UnrealLastYear", 55, 25.8),
            Item("UnrealThisYear", 41, 28.8),
            Item("Aggregate", 55, 28.8),
            Item("Bartering", 55, 30.8),
            Item("State1", 10, 29.8, I::Text),
            StateNumberItem("PayerState1Number", 17, 29.8),
            StateTax("State1Tax", 28, 29.8),
            Item("State2", 10, 31, I::Text),
            StateNumberItem("PayerState2Number", 17, 31),
            StateTax("State2Tax", 28, 31),
        };
        return l;
    }();
    return layout;
}

// Built once on the first call from fixed rectangles and returned by reference each time after, as
// Raw and Gdi are.
const entry::PrintGeometry& Geometry()
{
    static const entry::PrintGeometry geometry = PrintSheets::InformationReturn(
        {0.5, 0.35, 7.3, 5.0}, {{{0.625, 0.6, 7.5, 4.5}, {0.625, 5.25, 7.3, 4.75}, {0.5, 11, 7.3, 2.75}}},
        {7.5, 4.5});
    return geometry;
}

}  // namespace BPrintLayouts

/*
 * Holds the Windows-driver print layouts and sheet geometry of the three core forms. Each layout
 * has three parts. tokens binds a token string such as "~1" to a field and a kind: amount, mark,
 * text, state pair or client text. common places the payer and recipient identity fields. boxes
 * places single fields as column/line pairs on the data-only form. The anonymous-namespace helpers
 * fill the GdiToken and GdiItem aggregates so each table keeps one line per box. The geometry
 * accessors hand the shared copy rectangle and three per-form rectangles to
 * PrintSheets::InformationReturn.
 */
#include "forms/core/CoreGdiLayouts.h"
#include "platform/rtl/Text.h"

#include "forms/shared/PrintSheets.h"

#include <array>

namespace CoreGdiLayouts {

namespace {

using entry::GdiItem;
using entry::GdiItemKind;
using entry::GdiToken;
using entry::GdiTokenKind;

// GdiToken is filled in member order: token, field, kind, mask, cut and field2; an amount uses
// only the mask of those extras.
GdiToken Amount(const char* token, const char* field, const char* mask = "")
{
    return {S(token), S(field), GdiTokenKind::Amount, S(mask), 0, {}};
}
// A mark carries no mask, cut or second field.
GdiToken Mark(const char* token, const char* field) { return {S(token), S(field), GdiTokenKind::Mark, {}, 0, {}}; }
// cut defaults to 0; DIV passes 13 for the payer's state numbers.
GdiToken Text(const char* token, const char* field, int cut = 0)
{
    return {S(token), S(field), GdiTokenKind::Text, {}, cut, {}};
}

// Leaves kind at GdiItem's default; TextBox and StateNumber start from Box and then change it.
GdiItem Box(const char* field, double column, double line, const char* mask = "")
{
    GdiItem item;
    item.field = S(field);
    item.at = {column, line};
    item.mask = S(mask);
    return item;
}
GdiItem TextBox(const char* field, double column, double line)
{
    GdiItem item = Box(field, column, line);
    item.kind = GdiItemKind::Text;
    return item;
}
// INT passes a limit of 11 and DIV a limit of 10; smallSize is fixed at 8 here.
GdiItem StateNumber(const char* field, double column, double line, int limit)
{
    GdiItem item = Box(field, column, line);
    item.kind = GdiItemKind::StateNumber;
    item.limit = limit;
    item.smallSize = 8;
    return item;
}

// Boxes 15a and 15b of 1099-MISC are one character wider on the images, two on the data-only form.
const char* const kMiscWideImageMask = "000000000.00;(00000000.00)";
const char* const kMiscWideDataMask = "0000000000.00;(000000000.00)";
// The state income of 1099-MISC and the state taxes of 1099-INT are narrower on the data-only form.
const char* const kStateMask = "00000000.00;(0000000.00)";

}  // namespace

const entry::GdiLayout& Misc()
{
    // Built once on the first call, like every layout and geometry here.
    static const entry::GdiLayout layout = [] {
        entry::GdiLayout l;
        // Boxes 11 and 12 have no token. ~17A and ~17B are StatePair tokens with cut 15 that carry
        // the payer's state number as field2, so one token prints the state and its ID together.
        l.tokens = {
            Amount("~1", "Rents"),
            Amount("~2", "Royalties"),
            Amount("~3", "Other"),
            Amount("~4", "Federal"),
            Amount("~5", "Fishing"),
            Amount("~6", "Medical"),
            Amount("~7", "Nonemployee"),
            Amount("~8", "Substitute"),
            Mark("~9", "DirectSalesIndicator"),
            Amount("~10", "CropInsurance"),
            Amount("~13", "ExcessGoldenParachute"),
            Amount("~14", "AttorneyFees"),
            Amount("~15A", "Box15a", kMiscWideImageMask),
            Amount("~15B", "Box15b", kMiscWideImageMask),
            Amount("~16A", "State1IncomeTax"),
            {S("~17A"), S("State1"), GdiTokenKind::StatePair, {}, 15, S("PayerState1Number")},
            Amount("~18A", "State1Income"),
            Amount("~16B", "State2IncomeTax"),
            {S("~17B"), S("State2"), GdiTokenKind::StatePair, {}, 15, S("PayerState2Number")},
            Amount("~18B", "State2Income"),
        };
        // nonFederalTINLine is 0 here and in DIV, but 14.35 in INT.
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.5},
            .payerPhone = {6.5, 10.8},
            .payerTIN = {10, 14.8},
            .recipientTIN = {27, 14.8},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 17.5},
            .name1 = {6.5, 16.5},
            .name2 = {6.5, 17.5},
            .streetLine = {6.5, 19.8},
            .street2 = {6.5, 20.8},
            .cityLine = {6.5, 23},
            .account = {7, 26},
            .secondTINMark = {36.4, 26.1},
        };
        // The data-only item pairs the state with its number in field2, as the ~17 tokens do, at
        // column 55 with longColumn 54.5 and smallSize 9.
        auto statePair = [](const char* state, const char* number, double line) {
            GdiItem item = Box(state, 55, line);
            item.kind = GdiItemKind::StatePair;
            item.field2 = S(number);
            item.smallSize = 9;
            item.longColumn = 54.5;
            return item;
        };
        // Box 9's check prints as a mark at column 52, not as an amount.
        GdiItem directSales = Box("DirectSalesIndicator", 52, 21.9);
        directSales.kind = GdiItemKind::Mark;
        // Items are listed by line. State row 1 is at 28.9, 15a and 15b at 29.5, and state row 2
        // at 30. Columns 42 and 56 are the two amount columns and 69 the state income.
        l.boxes = {
            Box("Rents", 42, 5.5),
            Box("Royalties", 42, 8.5),
            Box("Other", 42, 10.8),
            Box("Federal", 56, 10.8),
            Box("Fishing", 42, 14.8),
            Box("Medical", 56, 14.8),
            Box("Nonemployee", 42, 18.8),
            Box("Substitute", 56, 18.8),
            directSales,
            Box("CropInsurance", 56, 21.8),
            Box("ExcessGoldenParachute", 42, 26.8),
            Box("AttorneyFees", 56, 26.8),
            Box("State1IncomeTax", 42, 28.9),
            statePair("State1", "PayerState1Number", 28.9),
            Box("State1Income", 69, 28.9, kStateMask),
            Box("Box15a", 8, 29.5, kMiscWideDataMask),
            Box("Box15b", 25, 29.5, kMiscWideDataMask),
            Box("State2IncomeTax", 42, 30),
            statePair("State2", "PayerState2Number", 30),
            Box("State2Income", 69, 30, kStateMask),
        };
        return l;
    }();
    return layout;
}

const entry::GdiLayout& Int()
{
    static const entry::GdiLayout layout = [] {
        entry::GdiLayout l;
        // The RTN token is ClientText, read from client data, matching the window's
        // Kind::ClientText RTN edit.
        l.tokens = {
            {S("~RTN"), S("RTN"), GdiTokenKind::ClientText, {}, 0, {}},
            Amount("~1", "InterestIncome"),
            Amount("~2", "Early"),
            Amount("~3", "InterestOnBonds"),
            Amount("~4", "Federal"),
            Amount("~5", "Investment"),
            Amount("~6", "ForeignTax"),
            Text("~7", "ForeignCountry"),
            Amount("~8", "TaxExempt"),
            Amount("~9", "PrivateActivity"),
            Amount("~10", "MarketDiscount"),
            Amount("~11", "BondPremium"),
            Text("~12", "CUSIP"),
            Text("~13A", "State1"),
            Text("~14A", "PayerState1Number"),
            Amount("~15A", "State1Tax"),
            Text("~13B", "State2"),
            Text("~14B", "PayerState2Number"),
            Amount("~15B", "State2Tax"),
        };
        l.common = {
            .correctedMark = {33, 2.9},
            .payerFirstLine = {6.5, 5.3},
            .payerPhone = {6.5, 10.8},
            .payerTIN = {10, 14.85},
            .recipientTIN = {27, 14.85},
            .nonFederalTINLine = 14.35,
            .recipientFirstLine = {6.5, 16.8},
            .name1 = {6.5, 16.8},
            .name2 = {6.5, 17.8},
            .streetLine = {6.5, 19.8},
            .street2 = {6.5, 20.8},
            .cityLine = {6.5, 23.5},
            .account = {7.5, 29},
            .secondTINMark = {36.5, 28.8},
        };
        // Made as a text box, then switched to ClientText so the value comes from client data.
        GdiItem rtn = TextBox("RTN", 43, 5.3);
        rtn.kind = GdiItemKind::ClientText;
        // Each state row has three items: the state at 55, the number at 58 with limit 11, and the
        // tax at 69 with the narrower kStateMask.
        l.boxes = {
            rtn,
            Box("InterestIncome", 42, 8.8),
            Box("Early", 42, 11.8),
            Box("InterestOnBonds", 42, 14.8),
            Box("Federal", 42, 17.8),
            Box("Investment", 56, 17.8),
            Box("ForeignTax", 42, 20.8),
            TextBox("ForeignCountry", 55.5, 20),
            Box("TaxExempt", 42, 23.8),
            Box("PrivateActivity", 56, 23.8),
            Box("MarketDiscount", 42, 26.8),
            Box("BondPremium", 56, 26.8),
            TextBox("CUSIP", 41, 29.3),
            TextBox("State1", 55, 28.8),
            StateNumber("PayerState1Number", 58, 28.8, 11),
            Box("State1Tax", 69, 28.8, kStateMask),
            TextBox("State2", 55, 29.8),
            StateNumber("PayerState2Number", 58, 29.8, 11),
            Box("State2Tax", 69, 29.8, kStateMask),
        };
        return l;
    }();
    return layout;
}

const entry::GdiLayout& Div()
{
    static const entry::GdiLayout layout = [] {
        entry::GdiLayout l;
        // DIV's state tokens are named ~12.A to ~14.B; the payer state numbers are cut at 13.
        l.tokens = {
            Amount("~1A", "Ordinary"),
            Amount("~1B", "QualifiedDividends"),
            Amount("~2A", "Capital"),
            Amount("~2B", "S1250"),
            Amount("~2C", "S1202"),
            Amount("~2D", "Collectibles"),
            Amount("~3", "Nondividend"),
            Amount("~4", "Federal"),
            Amount("~5", "Investment"),
            Amount("~6", "ForeignTax"),
            Text("~7", "ForeignCountry"),
            Amount("~8", "Cash"),
            Amount("~9", "NonCash"),
            Amount("~10", "Exempt"),
            Amount("~11", "Private"),
            Text("~12.A", "State1"),
            Text("~12.B", "State2"),
            Text("~13.A", "PayerState1Number", 13),
            Text("~13.B", "PayerState2Number", 13),
            Amount("~14.A", "State1Tax"),
            Amount("~14.B", "State2Tax"),
        };
        l.common = {
            .correctedMark = {32.5, 2.9},
            .payerFirstLine = {6.5, 5.5},
            .payerPhone = {6.5, 10.5},
            .payerTIN = {10, 14.85},
            .recipientTIN = {27, 14.85},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 18},
            .name1 = {6.5, 16.8},
            .name2 = {6.5, 17.8},
            .streetLine = {6.5, 19.8},
            .street2 = {6.5, 20.8},
            .cityLine = {6.5, 23.5},
            .account = {7.5, 29.5},
            .secondTINMark = {36, 28.95},
        };
        l.boxes = {
            Box("Ordinary", 42, 5.5),
            Box("QualifiedDividends", 42, 8.5),
            Box("Capital", 42, 10.85),
            Box("S1250", 56, 10.85),
            Box("S1202", 42, 14.5),
            Box("Collectibles", 56, 14.5),
            Box("Nondividend", 42, 16.8),
            Box("Federal", 56, 16.8),
            Box("Investment", 56, 18.8),
            Box("ForeignTax", 42, 21.5),
            TextBox("ForeignCountry", 57, 21.5),
            Box("Cash", 42, 23.8),
            Box("NonCash", 56, 23.8),
            Box("Exempt", 42, 26.8),
            Box("Private", 56, 26.8),
            TextBox("State1", 41, 29),
            StateNumber("PayerState1Number", 45, 29, 10),
            Box("State1Tax", 56, 29),
            TextBox("State2", 41, 30),
            StateNumber("PayerState2Number", 45, 30, 10),
            Box("State2Tax", 56, 30),
        };
        return l;
    }();
    return layout;
}

// Each core form's copy image stands in the upper slot of its sheet.
const QRectF kCopy(0.5, 0.3, 7.3, 4.7);

const entry::PrintGeometry& MiscGeometry()
{
    // The trailing size equals the first rectangle's width and height, 7.3 by 4.5. The third
    // rectangle is the same in all three forms.
    static const entry::PrintGeometry geometry = PrintSheets::InformationReturn(
        kCopy, {{{0.625, 0.55, 7.3, 4.5}, {0.625, 5.3, 7.3, 4.7}, {0.5, 11, 7.3, 2.75}}}, {7.3, 4.5});
    return geometry;
}

const entry::PrintGeometry& IntGeometry()
{
    // INT's first rectangle is 7.5 by 4.7, so the size passed is {7.5, 4.7}.
    static const entry::PrintGeometry geometry = PrintSheets::InformationReturn(
        kCopy, {{{0.625, 0.525, 7.5, 4.7}, {0.625, 5.28125, 7.3, 4.7}, {0.5, 11, 7.3, 2.75}}}, {7.5, 4.7});
    return geometry;
}

const entry::PrintGeometry& DivGeometry()
{
    // DIV's first rectangle is 7.5 by 4.4272, repeated as the size; its second rectangle starts at
    // 0.59375 rather than 0.625.
    static const entry::PrintGeometry geometry = PrintSheets::InformationReturn(
        kCopy, {{{0.625, 0.65625, 7.5, 4.4272}, {0.59375, 5.28125, 7.3, 4.7}, {0.5, 11, 7.3, 2.75}}}, {7.5, 4.4272});
    return geometry;
}

}  // namespace CoreGdiLayouts

/*
 * Describes where the 1099-R goes on the driver print path, built once into a static layout. The
 * tokens table maps each form-image token to a field and a kind (amount, mark, text or state
 * pair). The common block places the payer and recipient parts. The boxes table places each
 * token's field on the data-only form, by column and line. Box 2a consults
 * RRecordRules::ShowZeroTaxable with the record's distribution code in both tables, so the images
 * and the data-only form agree on when a zero taxable amount is printed.
 */
#include "forms/retirement/RGdiLayouts.h"
#include "platform/rtl/Text.h"

#include "forms/retirement/RRecordRules.h"
#include "platform/db/Table.h"

namespace RGdiLayouts {

namespace {

using entry::GdiItem;
using entry::GdiItemKind;
using entry::GdiToken;
using entry::GdiTokenKind;

// The images' amounts and most data-only ones are twelve characters wide;
// box 8 and the state and local distributions are a character narrower on
// the preprinted form.
constexpr const char* kMask12 = "000000000.00;(00000000.00)";
// Box 8's other amount and the state and local distributions take this narrower mask. Both
// percentages take the three-digit kPercent.
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
constexpr const char* kPercent = "000";

// Box 2a shows a zero taxable amount for the distribution codes that call for it.
bool ShowsZeroTaxable(const db::Table& record)
{
    // The distribution code is passed exactly as stored, untrimmed.
    return RRecordRules::ShowZeroTaxable(record.FieldByName(QStringLiteral("DistCode")).AsString());
}

// One box: the token of the images and where the data-only form prints it.
GdiItem Box(const char* token, const char* field, double column, double line, GdiItemKind kind = GdiItemKind::Amount,
            const char* mask = "")
{
    // Without further arguments a box is an amount with an empty mask.
    GdiItem item;
    item.token = S(token);
    item.field = S(field);
    item.at = {column, line};
    item.kind = kind;
    item.mask = S(mask);
    return item;
}

// The state and its payer number, cut to 15 characters on the preprinted form only.
GdiItem StatePair(const char* token, const char* state, const char* number, double line)
{
    // Every state pair sits in column 55. field2 carries the payer's state number, and the pair is
    // cut at 15 characters.
    GdiItem item = Box(token, state, 55, line, GdiItemKind::StatePair);
    item.field2 = S(number);
    item.limit = 15;
    return item;
}

// Amount tokens default to kMask12. Pair puts the payer-number field in the last slot, the way
// StatePair uses field2.
GdiToken Amount(const char* token, const char* field, const char* mask = kMask12)
{
    return {S(token), S(field), GdiTokenKind::Amount, S(mask), 0, {}};
}
GdiToken Mark(const char* token, const char* field) { return {S(token), S(field), GdiTokenKind::Mark, {}, 0, {}}; }
GdiToken Text(const char* token, const char* field) { return {S(token), S(field), GdiTokenKind::Text, {}, 0, {}}; }
GdiToken Pair(const char* token, const char* state, const char* number)
{
    return {S(token), S(state), GdiTokenKind::StatePair, {}, 0, S(number)};
}

}  // namespace

const entry::GdiLayout& Gdi()
{
    static const entry::GdiLayout layout = [] {
        entry::GdiLayout l;
        GdiToken taxable = Amount("~2A", "Taxable");
        taxable.showZero = &ShowsZeroTaxable;
        l.tokens = {
            Amount("~1", "Gross"),
            taxable,
            Mark("~2B.1", "TaxableNotDetermined"),
            Mark("~2B.2", "TotalDist"),
            Amount("~3", "Capital"),
            Amount("~4", "Federal"),
            Amount("~5", "Employee"),
            Amount("~6", "NetUnreal"),
            Text("~7.1", "DistCode"),
            Mark("~7.2", "IRASEP"),
            Amount("~8.1", "Other"),
            Amount("~8.2", "OtherPct", kPercent),
            Amount("~9A", "YourPct", kPercent),
            Amount("~9B", "TotalEmployee"),
            Amount("~10", "InRothRollover"),
            Text("~11", "RothDate"),
            Amount("~12A", "State1Tax"),
            Amount("~12B", "State2Tax"),
            Pair("~13A", "State1", "PayerState1Number"),
            Pair("~13B", "State2", "PayerState2Number"),
            Amount("~14A", "State1Dist"),
            Amount("~14B", "State2Dist"),
            Amount("~15A", "Local1Tax"),
            Amount("~15B", "Local2Tax"),
            Text("~16A", "Local1"),
            Text("~16B", "Local2"),
            Amount("~17A", "Local1Dist"),
            Amount("~17B", "Local2Dist"),
        };
        // Unlike the 1099-Q layout, this sets recipientBoxes and a second street line, and leaves
        // fourLinePayer unset.
        l.common = {
            .correctedMark = {33, 3},
            .payerFirstLine = {6.5, 5.8},
            .payerLineStep = 0.9,
            .payerPhone = {6.5, 10.6},
            .payerTIN = {10, 14.9},
            .recipientTIN = {27, 14.9},
            .nonFederalTINLine = 0,
            .recipientFirstLine = {6.5, 17.5},
            .name1 = {6.5, 17.1},
            .name2 = {6.5, 18.1},
            .streetLine = {6.5, 20.9},
            .street2 = {6.5, 21.9},
            .cityLine = {6.5, 23.9},
            .account = {7, 29.9},
            .secondTINMark = {},
            .recipientBoxes = true,
        };
        using K = GdiItemKind;
        GdiItem taxableBox = Box("~2A", "Taxable", 42, 8.5);
        taxableBox.showZero = &ShowsZeroTaxable;
        l.boxes = {
            Box("~10", "InRothRollover", 7, 26.75),
            Box("~11", "RothDate", 29, 26.5, K::Text),
            Box("~1", "Gross", 42, 5.5),
            taxableBox,
            Box("~2B.1", "TaxableNotDetermined", 51.25, 11, K::Mark),
            Box("~2B.2", "TotalDist", 65.25, 11, K::Mark),
            Box("~3", "Capital", 42, 14.9),
            Box("~4", "Federal", 56, 14.9),
            Box("~5", "Employee", 42, 18.9),
            Box("~6", "NetUnreal", 56, 18.9),
            Box("~7.1", "DistCode", 44, 22, K::Text),
            Box("~7.2", "IRASEP", 51, 22, K::Mark),
            Box("~8.1", "Other", 53.5, 21.9, K::Amount, kMask11),
            Box("~8.2", "OtherPct", 63.6, 21.9, K::Amount, kPercent),
            Box("~9A", "YourPct", 48.5, 23.9, K::Amount, kPercent),
            Box("~9B", "TotalEmployee", 56, 23.9),
            Box("~12A", "State1Tax", 42, 25.9),
            StatePair("~13A", "State1", "PayerState1Number", 25.9),
            Box("~14A", "State1Dist", 69, 25.9, K::Amount, kMask11),
            Box("~15A", "Local1Tax", 42, 28.9),
            Box("~16A", "Local1", 55, 28.9, K::Text),
            Box("~17A", "Local1Dist", 69, 28.9, K::Amount, kMask11),
            Box("~12B", "State2Tax", 42, 26.95),
            StatePair("~13B", "State2", "PayerState2Number", 26.95),
            Box("~14B", "State2Dist", 69, 26.95, K::Amount, kMask11),
            Box("~15B", "Local2Tax", 42, 29.95),
            Box("~16B", "Local2", 55, 29.95, K::Text),
            Box("~17B", "Local2Dist", 69, 29.95, K::Amount, kMask11),
        };
        return l;
    }();
    return layout;
}

}  // namespace RGdiLayouts

// Where the dot-matrix and PCL print runs put each item of a 1099-MISC,
// 1099-INT and 1099-DIV return, as the preprinted forms and our overlays
// expect it.
#include "forms/core/CoreRawLayouts.h"

namespace CoreForms {

namespace {

using namespace rawlayout;

// Amount masks by their width; the dot-matrix forms use the narrower ones.
constexpr const char* kMask11 = "00000000.00;(0000000.00)";
// The number in each mask's name is the width of its first section: kMask12 is nine digits, the
// point and two decimals, 12 characters. The parenthesised section after the semicolon has one
// integer digit fewer. Box15a and Box15b take kMask13 on both printers. The state amounts at
// second coordinate 69 in the dot tables and at 66 in the PCL tables take one width less than the
// rest of their row.
constexpr const char* kMask12 = "000000000.00;(00000000.00)";
// kMask12 is the width of most PCL amounts, and kMask11 the width of most dot amounts.
constexpr const char* kMask13 = "0000000000.00;(000000000.00)";
// Only the dot tables use kMask10, for the state amounts of Misc and Int at second coordinate 69.
constexpr const char* kMask10 = "0000000.00;(000000.00)";

// Only Int's dot ForeignCountry is built this way, at width 12. Its PCL entry and Div's entries
// print the same field as plain Text.
constexpr Item RightAligned(const char* field, int width) { return {What::RightAligned, field, width}; }
// Only Int's "RTN" goes through this, on both printers. Every other item comes from Text, Amount,
// Mark, StatePair, StateNumber or the payer and recipient kinds of Of.
constexpr Item ClientText(const char* field) { return {What::ClientText, field}; }

// ---- 1099-MISC ----

constexpr DotItem kMiscDot[] = {
    {1, 25, Mark("Void")},
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 41, Amount("Rents", kMask11)},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerStreet2, 32)},
    {7, 41, Amount("Royalties", kMask11)},
    {8, 7, Of(What::PayerCityLine, 32)},
    {9, 7, Of(What::PayerPhone)},
    {9, 41, Amount("Other", kMask11)},
    {9, 55, Amount("Federal", kMask11)},
    {13, 9, Of(What::PayerTIN)},
    {13, 26, Of(What::RecipientTIN)},
    {13, 41, Amount("Fishing", kMask11)},
    {13, 55, Amount("Medical", kMask11)},
    {15, 7, Text("Name1", 32)},
    {16, 7, Text("Name2", 32)},
    {17, 41, Amount("Nonemployee", kMask11)},
    {17, 55, Amount("Substitute", kMask11)},
    {18, 7, Of(What::StreetLine, 32)},
    {19, 7, Text("Street2", 32)},
    {20, 52, Mark("DirectSalesIndicator")},
    {20, 55, Amount("CropInsurance", kMask11)},
    {22, 7, Of(What::CityLine32, 32)},
    {24, 36, Mark("SecondTINNotice")},
    {25, 7, Text("Account")},
    {25, 41, Amount("ExcessGoldenParachute", kMask11)},
    {25, 55, Amount("AttorneyFees", kMask11)},
    {27, 41, Amount("State1IncomeTax", kMask11)},
    {27, 55, StatePair("State1", "PayerState1Number", 13)},
    {27, 69, Amount("State1Income", kMask10)},
    {28, 7, Amount("Box15a", kMask13)},
    {28, 24, Amount("Box15b", kMask13)},
    {28, 41, Amount("State2IncomeTax", kMask11)},
    {28, 55, StatePair("State2", "PayerState2Number", 13)},
    {28, 69, Amount("State2Income", kMask10)},
};

constexpr PclItem kMiscPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.5, Of(What::PayerName1)},
    {AnyPage, 38, 4.5, Amount("Rents", kMask12)},
    {AnyPage, 3, 5.5, Of(What::PayerName2)},
    {AnyPage, 3, 6.5, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.5, Of(What::PayerStreet2)},
    {AnyPage, 3, 8.5, Of(What::PayerCityLine)},
    {AnyPage, 38, 7.5, Amount("Royalties", kMask12)},
    {Overlay, 3, 10.5, Of(What::PayerPhone)},
    {Overlay, 38, 10.5, Amount("Other", kMask12)},
    {Overlay, 52, 10.5, Amount("Federal", kMask12)},
    {NoOverlay, 3, 9.8, Of(What::PayerPhone)},
    {NoOverlay, 38, 9.8, Amount("Other", kMask12)},
    {NoOverlay, 52, 9.8, Amount("Federal", kMask12)},
    {AnyPage, 7, 13.65, Of(What::PayerTIN)},
    {AnyPage, 23, 13.65, Of(What::RecipientTIN)},
    {AnyPage, 38, 13.65, Amount("Fishing", kMask12)},
    {AnyPage, 52, 13.65, Amount("Medical", kMask12)},
    {RecipientCopy, 3, 16, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 17, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 18, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 19, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 20, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 21, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 15.6, Text("Name1")},
    {FedCopyA, 3, 16.6, Text("Name2")},
    {FedCopyA, 3, 18.6, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 19.6, Text("Street2")},
    {FedCopyA, 3, 22, Of(What::CityLineWide)},
    {AnyPage, 38, 17.65, Amount("Nonemployee", kMask12)},
    {AnyPage, 52, 17.65, Amount("Substitute", kMask12)},
    {AnyPage, 48.8, 20.8, Mark("DirectSalesIndicator")},
    {AnyPage, 52, 20.5, Amount("CropInsurance", kMask12)},
    {AnyPage, 4, 25.5, Text("Account")},
    {AnyPage, 33, 25, Mark("SecondTINNotice")},
    {AnyPage, 38, 25.5, Amount("ExcessGoldenParachute", kMask12)},
    {AnyPage, 52, 25.5, Amount("AttorneyFees", kMask12)},
    {AnyPage, 38, 27.8, Amount("State1IncomeTax", kMask12)},
    {AnyPage, 51, 27.8, StatePair("State1", "PayerState1Number", 16)},
    {AnyPage, 66, 27.8, Amount("State1Income", kMask11)},
    {AnyPage, 4, 28.5, Amount("Box15a", kMask13)},
    {AnyPage, 21, 28.5, Amount("Box15b", kMask13)},
    {AnyPage, 38, 28.95, Amount("State2IncomeTax", kMask12)},
    {AnyPage, 51, 28.95, StatePair("State2", "PayerState2Number", 16)},
    {AnyPage, 66, 28.95, Amount("State2Income", kMask11)},
};

// Misc's lists extend the shared kFilled and kMarks: Street2 joins the filled fields and
// DirectSalesIndicator joins the marks. Both are passed together as the last member of
// MiscRawLayouts.
constexpr const char* kMiscFilled[] = {"Name1", "Name2", "Street", "Street2"};
constexpr const char* kMiscMarks[] = {"Void", "SecondTINNotice", "DirectSalesIndicator"};

// ---- 1099-INT ----

constexpr DotItem kIntDot[] = {
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 43, ClientText("RTN")},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerStreet2, 32)},
    {7, 41, Amount("InterestIncome", kMask11)},
    {8, 7, Of(What::PayerCityLine, 32)},
    {9, 7, Of(What::PayerPhone)},
    {10, 41, Amount("Early", kMask11)},
    {13, 9, Of(What::PayerTIN)},
    {13, 26, Of(What::RecipientTIN)},
    {13, 41, Amount("InterestOnBonds", kMask11)},
    {15, 7, Text("Name1", 32)},
    {16, 7, Text("Name2", 32)},
    {16, 41, Amount("Federal", kMask11)},
    {16, 55, Amount("Investment", kMask11)},
    {18, 7, Of(What::StreetLine, 32)},
    {19, 7, Text("Street2", 32)},
    {19, 41, Amount("ForeignTax", kMask11)},
    {19, 55, RightAligned("ForeignCountry", 12)},
    {21, 7, Of(What::CityLine32, 32)},
    {22, 41, Amount("TaxExempt", kMask11)},
    {22, 55, Amount("PrivateActivity", kMask11)},
    {25, 41, Amount("MarketDiscount", kMask11)},
    {25, 55, Amount("BondPremium", kMask11)},
    {27, 7, Text("Account")},
    {27, 36, Mark("SecondTINNotice", "XX")},
    {27, 41, Text("CUSIP")},
    {27, 55, Text("State1")},
    {27, 58, Text("PayerState1Number", 10)},
    {27, 69, Amount("State1Tax", kMask10)},
    {28, 55, Text("State2")},
    {28, 58, Text("PayerState2Number", 10)},
    {28, 69, Amount("State2Tax", kMask10)},
};

// Int's PCL table has no Overlay or NoOverlay entries, so each item keeps one position; the TINs
// split by copy instead. The state code and the payer number are separate items here: StateNumber
// of width 11, where the dot table prints Text of width 10. The dot table is the only one to give
// Mark a second argument, "XX", for the second TIN notice.
constexpr PclItem kIntPcl[] = {
    {AnyPage, 29.5, 1.75, Mark("CorrectedG")},
    {AnyPage, 3, 4.2, Of(What::PayerName1)},
    {AnyPage, 3, 5.2, Of(What::PayerName2)},
    {AnyPage, 3, 6.2, Of(What::PayerStreet1)},
    {AnyPage, 3, 7.2, Of(What::PayerStreet2)},
    {AnyPage, 3, 8.2, Of(What::PayerCityLine)},
    {AnyPage, 39, 4.2, ClientText("RTN")},
    {AnyPage, 3, 9.5, Of(What::PayerPhone)},
    // The TINs sit half a line higher wherever the recipient block prints.
    {RecipientCopy, 7, 13.3, Of(What::PayerTIN)},
    {RecipientCopy, 23, 13.3, Of(What::RecipientTIN)},
    {FedCopyA, 7, 13.8, Of(What::PayerTIN)},
    {FedCopyA, 23, 13.8, Of(What::RecipientTIN)},
    {RecipientCopy, 3, 15.8, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 16.8, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 17.8, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 18.8, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 19.8, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 20.8, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 15.75, Text("Name1")},
    {FedCopyA, 3, 16.75, Text("Name2")},
    {FedCopyA, 3, 18.75, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 19.75, Text("Street2")},
    {FedCopyA, 3, 22, Of(What::CityLineWide)},
    {AnyPage, 4, 28, Text("Account")},
    {AnyPage, 32.6, 27.85, Mark("SecondTINNotice")},
    {AnyPage, 38, 7.8, Amount("InterestIncome", kMask12)},
    {AnyPage, 38, 10.8, Amount("Early", kMask12)},
    {AnyPage, 38, 13.8, Amount("InterestOnBonds", kMask12)},
    {AnyPage, 38, 16.8, Amount("Federal", kMask12)},
    {AnyPage, 52, 16.8, Amount("Investment", kMask12)},
    {AnyPage, 38, 19.8, Amount("ForeignTax", kMask12)},
    {AnyPage, 53, 19.5, Text("ForeignCountry")},
    {AnyPage, 38, 22.8, Amount("TaxExempt", kMask12)},
    {AnyPage, 52, 22.8, Amount("PrivateActivity", kMask12)},
    {AnyPage, 38, 25.8, Amount("MarketDiscount", kMask12)},
    {AnyPage, 52, 25.8, Amount("BondPremium", kMask12)},
    {AnyPage, 38, 28, Text("CUSIP")},
    {AnyPage, 51.5, 27.8, Text("State1")},
    {AnyPage, 54.5, 27.8, StateNumber("PayerState1Number", 11)},
    {AnyPage, 66, 27.85, Amount("State1Tax", kMask11)},
    {AnyPage, 51.5, 28.8, Text("State2")},
    {AnyPage, 54.5, 28.8, StateNumber("PayerState2Number", 11)},
    {AnyPage, 66, 28.85, Amount("State2Tax", kMask11)},
};

// Int and Div share these; Misc passes its own longer kMiscFilled and kMiscMarks.
constexpr const char* kFilled[] = {"Name1", "Name2", "Street"};
constexpr const char* kMarks[] = {"Void", "SecondTINNotice"};

// ---- 1099-DIV ----

constexpr DotItem kDivDot[] = {
    {1, 33, Mark("CorrectedG")},
    {4, 7, Of(What::PayerName1, 32)},
    {4, 41, Amount("Ordinary", kMask11)},
    {5, 7, Of(What::PayerName2, 32)},
    {6, 7, Of(What::PayerStreet1, 32)},
    {7, 7, Of(What::PayerStreet2, 32)},
    {7, 41, Amount("QualifiedDividends", kMask11)},
    {8, 7, Of(What::PayerCityLine, 32)},
    {9, 7, Of(What::PayerPhone)},
    {9, 41, Amount("Capital", kMask11)},
    {9, 55, Amount("S1250", kMask11)},
    {13, 9, Of(What::PayerTIN)},
    {13, 26, Of(What::RecipientTIN)},
    {13, 41, Amount("S1202", kMask11)},
    {13, 55, Amount("Collectibles", kMask11)},
    {15, 7, Text("Name1", 32)},
    {15, 41, Amount("Nondividend", kMask11)},
    {15, 55, Amount("Federal", kMask11)},
    {16, 7, Text("Name2", 32)},
    {17, 55, Amount("Investment", kMask11)},
    {18, 7, Of(What::StreetLine, 32)},
    {19, 7, Text("Street2", 32)},
    {20, 41, Amount("ForeignTax", kMask11)},
    {20, 57, Text("ForeignCountry")},
    {22, 7, Of(What::CityLine32, 32)},
    {22, 41, Amount("Cash", kMask11)},
    {22, 55, Amount("NonCash", kMask11)},
    {25, 41, Amount("Exempt", kMask11)},
    {25, 55, Amount("Private", kMask11)},
    {27, 7, Text("Account")},
    {27, 36, Mark("SecondTINNotice")},
    {27, 41, Text("State1")},
    {27, 45, Text("PayerState1Number", 8)},
    {27, 55, Amount("State1Tax", kMask11)},
    {28, 41, Text("State2")},
    {28, 45, Text("PayerState2Number", 8)},
    {28, 55, Amount("State2Tax", kMask11)},
};

// Div splits more items by overlay than Misc does: the Corrected mark, the five payer lines, the
// phone, Capital and S1250 each appear twice. Without the overlay the payer lines move from
// 4.8-8.8 to 4.5-8.5, the phone from 10.8 to 9.75 and the two amounts from 10.5 to 9.8. The
// Corrected mark also moves across, from 29.5 to 29. Div's state items sit at 38, 42 and 52 and
// use kMask12, where Misc and Int put their state amounts at 66.
constexpr PclItem kDivPcl[] = {
    {Overlay, 29.5, 1.75, Mark("CorrectedG")},
    {NoOverlay, 29, 1.9, Mark("CorrectedG")},
    {Overlay, 3, 4.8, Of(What::PayerName1)},
    {Overlay, 3, 5.8, Of(What::PayerName2)},
    {Overlay, 3, 6.8, Of(What::PayerStreet1)},
    {Overlay, 3, 7.8, Of(What::PayerStreet2)},
    {Overlay, 3, 8.8, Of(What::PayerCityLine)},
    {NoOverlay, 3, 4.5, Of(What::PayerName1)},
    {NoOverlay, 3, 5.5, Of(What::PayerName2)},
    {NoOverlay, 3, 6.5, Of(What::PayerStreet1)},
    {NoOverlay, 3, 7.5, Of(What::PayerStreet2)},
    {NoOverlay, 3, 8.5, Of(What::PayerCityLine)},
    {Overlay, 3, 10.8, Of(What::PayerPhone)},
    {NoOverlay, 3, 9.75, Of(What::PayerPhone)},
    {Overlay, 38, 10.5, Amount("Capital", kMask12)},
    {Overlay, 52, 10.5, Amount("S1250", kMask12)},
    {NoOverlay, 38, 9.8, Amount("Capital", kMask12)},
    {NoOverlay, 52, 9.8, Amount("S1250", kMask12)},
    {AnyPage, 7, 13.75, Of(What::PayerTIN)},
    {AnyPage, 23, 13.75, Of(What::RecipientTIN)},
    {RecipientCopy, 3, 16.5, Of(What::RecipientLine, 1)},
    {RecipientCopy, 3, 17.5, Of(What::RecipientLine, 2)},
    {RecipientCopy, 3, 18.5, Of(What::RecipientLine, 3)},
    {RecipientCopy, 3, 19.5, Of(What::RecipientLine, 4)},
    {RecipientCopy, 3, 20.5, Of(What::RecipientLine, 5)},
    {RecipientCopy, 3, 21.5, Of(What::RecipientLine, 6)},
    {FedCopyA, 3, 15.5, Text("Name1")},
    {FedCopyA, 3, 16.5, Text("Name2")},
    {FedCopyA, 3, 18.5, Of(What::StreetLine, 40)},
    {FedCopyA, 3, 19.5, Text("Street2")},
    {FedCopyA, 3, 22, Of(What::CityLineWide)},
    {AnyPage, 4, 27.8, Text("Account")},
    {AnyPage, 33, 27.8, Mark("SecondTINNotice")},
    {AnyPage, 38, 4.5, Amount("Ordinary", kMask12)},
    {AnyPage, 38, 7.5, Amount("QualifiedDividends", kMask12)},
    {AnyPage, 38, 13.5, Amount("S1202", kMask12)},
    {AnyPage, 52, 13.5, Amount("Collectibles", kMask12)},
    {AnyPage, 38, 15.8, Amount("Nondividend", kMask12)},
    {AnyPage, 52, 15.8, Amount("Federal", kMask12)},
    {AnyPage, 52, 17.8, Amount("Investment", kMask12)},
    {AnyPage, 38, 20.5, Amount("ForeignTax", kMask12)},
    {AnyPage, 53, 20.5, Text("ForeignCountry")},
    {AnyPage, 38, 22.8, Amount("Cash", kMask12)},
    {AnyPage, 52, 22.8, Amount("NonCash", kMask12)},
    {AnyPage, 38, 25.8, Amount("Exempt", kMask12)},
    {AnyPage, 52, 25.8, Amount("Private", kMask12)},
    {AnyPage, 38, 27.8, Text("State1")},
    {AnyPage, 42, 27.8, StateNumber("PayerState1Number", 10)},
    {AnyPage, 52, 27.8, Amount("State1Tax", kMask12)},
    {AnyPage, 38, 28.8, Text("State2")},
    {AnyPage, 42, 28.8, StateNumber("PayerState2Number", 10)},
    {AnyPage, 52, 28.8, Amount("State2Tax", kMask12)},
};

}  // namespace

// Each accessor builds its RawLayouts once, on the first call, and returns that one static object
// by reference every time after. It is built from the form's dot table and five numbers, its PCL
// table and two numbers, and its filled and mark lists.
const entry::RawLayouts& MiscRawLayouts()
{
    static const entry::RawLayouts layouts{kMiscDot, {7, 20, 46, 75, 71}, kMiscPcl, {43, 67.5}, {kMiscFilled, kMiscMarks}};
    return layouts;
}

const entry::RawLayouts& IntRawLayouts()
{
    // Int and Div pass the same kFilled and kMarks arrays; only their tables and numbers differ.
    static const entry::RawLayouts layouts{kIntDot, {8, 22, 46, 75, 59}, kIntPcl, {45, 55.75}, {kFilled, kMarks}};
    return layouts;
}

const entry::RawLayouts& DivRawLayouts()
{
    static const entry::RawLayouts layouts{kDivDot, {7, 20, 47, 76, 47}, kDivPcl, {43, 43.75}, {kFilled, kMarks}};
    return layouts;
}

}  // namespace CoreForms

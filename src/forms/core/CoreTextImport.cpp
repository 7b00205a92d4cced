/*
 * Gives each core form's text-import layout: how many columns a line has, the column of the
 * combined federal/state value, the first box column, and each box's name and kind (Indicator,
 * Money or Text) in file order. Each description is a function-local static built on the first
 * call, so the returned pointer stays valid for the program's life.
 */
#include "forms/core/CoreTextImport.h"

namespace CoreTextImport {

using enum entry::ImportKind;

// The combined federal/state state in column 14, the boxes from 15 on in
// file order; the client Id follows the last of them.
const entry::TextImportDesc* Misc()
{
    // Here 23 boxes from column 15 fill columns 15 to 37, the client Id takes 38, and .columns
    // counts 39. A box added or removed here shifts every later column, the client Id's included.
    // Misc alone starts with DirectSalesIndicator ahead of SecondTINNotice.
    static const entry::TextImportDesc desc{
        .columns = 39,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        .boxes = {
            {"DirectSalesIndicator", Indicator},
            {"SecondTINNotice", Indicator},
            {"Rents", Money},
            {"Royalties", Money},
            {"Other", Money},
            {"Federal", Money},
            {"Fishing", Money},
            {"Medical", Money},
            {"Nonemployee", Money},
            {"Substitute", Money},
            {"CropInsurance", Money},
            {"ExcessGoldenParachute", Money},
            {"AttorneyFees", Money},
            {"Box15a", Money},
            {"Box15b", Money},
            {"State1", Text},
            {"State1Income", Money},
            {"State1IncomeTax", Money},
            {"State2", Text},
            {"State2Income", Money},
            {"State2IncomeTax", Money},
            {"Printed", Indicator},
            {"Email", Text},
        },
    };
    return &desc;
}

// This form has 19 boxes: 15 + 19 + 1 gives the 35 columns, the last of them taken by the client
// Id. Unlike the roll-forward, this list reads MarketDiscount and BondPremium.
const entry::TextImportDesc* Int()
{
    static const entry::TextImportDesc desc{
        .columns = 35,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        .boxes = {
            {"SecondTINNotice", Indicator},
            {"InterestIncome", Money},
            {"Early", Money},
            {"InterestOnBonds", Money},
            {"Federal", Money},
            {"Investment", Money},
            {"ForeignTax", Money},
            {"ForeignCountry", Text},
            {"TaxExempt", Money},
            {"PrivateActivity", Money},
            {"MarketDiscount", Money},
            {"BondPremium", Money},
            {"CUSIP", Text},
            {"State1", Text},
            {"State1Tax", Money},
            {"State2", Text},
            {"State2Tax", Money},
            {"Printed", Indicator},
            {"Email", Text},
        },
    };
    return &desc;
}

// This form has 22 boxes: 15 + 22 + 1 gives the 38 columns. In all three forms Printed and Email
// close the box list, just before the client Id.
const entry::TextImportDesc* Div()
{
    static const entry::TextImportDesc desc{
        .columns = 38,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        .boxes = {
            {"SecondTINNotice", Indicator},
            {"Ordinary", Money},
            {"QualifiedDividends", Money},
            {"Capital", Money},
            {"S1250", Money},
            {"S1202", Money},
            {"Collectibles", Money},
            {"Nondividend", Money},
            {"Federal", Money},
            {"Investment", Money},
            {"ForeignTax", Money},
            {"ForeignCountry", Text},
            {"Cash", Money},
            {"NonCash", Money},
            {"Exempt", Money},
            {"Private", Money},
            {"State1", Text},
            {"State1Tax", Money},
            {"State2", Text},
            {"State2Tax", Money},
            {"Printed", Indicator},
            {"Email", Text},
        },
    };
    return &desc;
}

}  // namespace CoreTextImport

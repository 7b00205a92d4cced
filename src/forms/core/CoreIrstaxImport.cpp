#include "forms/core/CoreIrstaxImport.h"

namespace CoreIrstaxImport {

namespace {

using Column = entry::IrstaxColumn;

Column Amount(const char* column, int first, const char* year = nullptr)
{
    return {Column::Amount, column, first, 12, '1', true, year};
}

// Read whether the amounts are imported or not.
const Column kSecondTINNotice = {Column::Flag, "SecondTINNotice", 544, 1, '2', false};

}  // namespace

const entry::IrstaxImportDesc* Misc()
{
    static const entry::IrstaxImportDesc desc = {
        QStringLiteral("A"),
        QStringLiteral("1099-MISC"),
        QStringLiteral("State1IncomeTax"),
        {kSecondTINNotice, Amount("Rents", 55), Amount("Royalties", 67), Amount("Other", 79), Amount("Federal", 91),
         Amount("Fishing", 103), Amount("Medical", 115), Amount("Nonemployee", 127), Amount("Substitute", 139),
         Amount("CropInsurance", 163), Amount("ExcessGoldenParachute", 175), Amount("AttorneyFees", 187),
         Amount("Box15a", 199), Amount("Box15b", 211), {Column::Flag, "DirectSalesIndicator", 547, 1, '1', true},
         Amount("State1IncomeTax", 723)},
    };
    return &desc;
}

const entry::IrstaxImportDesc* Int()
{
    // Market discount and bond premium have amount codes from 2014 on.
    static const entry::IrstaxImportDesc desc = {
        QStringLiteral("6"),
        QStringLiteral("1099-INT"),
        QStringLiteral("State1Tax"),
        {kSecondTINNotice, {Column::Text, "ForeignCountry", 547, 10, '1', false}, Amount("InterestIncome", 55),
         Amount("Early", 67), Amount("InterestOnBonds", 79), Amount("Federal", 91), Amount("Investment", 103),
         Amount("ForeignTax", 115), Amount("TaxExempt", 139), Amount("PrivateActivity", 151),
         Amount("MarketDiscount", 163, "2014"), Amount("BondPremium", 175, "2014"),
         {Column::Text, "CUSIP", 587, 13, '1', true}, Amount("State1Tax", 723)},
    };
    return &desc;
}

const entry::IrstaxImportDesc* Div()
{
    static const entry::IrstaxImportDesc desc = {
        QStringLiteral("1"),
        QStringLiteral("1099-DIV"),
        QStringLiteral("State1Tax"),
        {kSecondTINNotice, Amount("Ordinary", 55), Amount("QualifiedDividends", 67), Amount("Capital", 79),
         Amount("S1250", 115), Amount("S1202", 127), Amount("Collectibles", 139), Amount("Nondividend", 151),
         Amount("Federal", 163), Amount("Investment", 175), Amount("ForeignTax", 187), Amount("Cash", 199),
         Amount("NonCash", 211), Amount("Exempt", 223), Amount("Private", 235),
         {Column::Text, "ForeignCountry", 547, 10, '1', true}, Amount("State1Tax", 723)},
    };
    return &desc;
}

}  // namespace CoreIrstaxImport

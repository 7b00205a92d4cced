/*
 * Describes, for each core form, the columns carried forward from the prior year's returns. Each
 * function builds its description once, on the first call, as a function-local static, and returns
 * a pointer that stays valid for the rest of the program. Misc and Div leave the first list empty,
 * while Int fills it with the two state columns.
 */
#include "forms/core/CoreRollForward.h"

#include "framework/importexport/RollForward.h"

namespace CoreRollForward {

namespace {

// Turns a brace list of Latin-1 names into a QStringList in the same order; an empty list gives an
// empty QStringList.
QStringList Columns(std::initializer_list<const char*> names)
{
    QStringList columns;
    for (const char* name : names)
        columns << QLatin1String(name);
    return columns;
}

}  // namespace

const entry::RollForwardDesc* Misc()
{
    static const entry::RollForwardDesc desc{
        {},
        Columns({"Rents", "Royalties", "Other", "Federal", "Fishing", "Medical", "Nonemployee", "Substitute",
                 "DirectSalesIndicator", "CropInsurance", "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b",
                 "State1", "State1Income", "State1IncomeTax", "State2", "State2Income", "State2IncomeTax"}),
    };
    return &desc;
}

// The second list leaves out MarketDiscount and BondPremium, which CoreTextImport::Int does list.
const entry::RollForwardDesc* Int()
{
    // The prior year's table has no market discount and bond premium: they are not read.
    static const entry::RollForwardDesc desc{
        Columns({"State1", "State2"}),
        Columns({"CUSIP", "InterestIncome", "Early", "InterestOnBonds", "Federal", "Investment", "ForeignTax",
                 "ForeignCountry", "TaxExempt", "PrivateActivity", "State1Tax", "State2Tax"}),
    };
    return &desc;
}

const entry::RollForwardDesc* Div()
{
    static const entry::RollForwardDesc desc{
        {},
        Columns({"Ordinary", "QualifiedDividends", "Capital", "S1250", "S1202", "Collectibles", "Nondividend",
                 "Federal", "Investment", "ForeignTax", "ForeignCountry", "Cash", "NonCash", "Exempt", "Private",
                 "State1", "State1Tax", "State2", "State2Tax"}),
    };
    return &desc;
}

}  // namespace CoreRollForward

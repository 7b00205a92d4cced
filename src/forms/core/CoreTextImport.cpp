#include "forms/core/CoreTextImport.h"

namespace CoreTextImport {

using enum entry::ImportKind;

// Columns 15 on, in file order; the client Id follows the last of them.
const entry::TextImportDesc* Misc()
{
    static const entry::TextImportDesc desc{39,
                                            {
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
                                            }};
    return &desc;
}

const entry::TextImportDesc* Int()
{
    static const entry::TextImportDesc desc{35,
                                            {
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
                                            }};
    return &desc;
}

const entry::TextImportDesc* Div()
{
    static const entry::TextImportDesc desc{38,
                                            {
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
                                            }};
    return &desc;
}

}  // namespace CoreTextImport

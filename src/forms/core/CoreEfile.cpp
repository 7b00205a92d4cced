/*
 * Describes, for the Electronic Reporting command, how rows of 1099-MISC, 1099-INT and 1099-DIV
 * reach their TMag writers. Each accessor builds an entry::EfileDesc once, in a function-local
 * static, and returns it by reference. The descriptor lists the column behind each amount code,
 * the state tax and state columns, the CFSP column and the tail columns. Its fillTail callback
 * turns the generic TMagBase writer into the form's own writer class and copies the row's
 * form-only fields onto it. A descriptor therefore works only with the writer of its own form.
 */
#include "forms/core/CoreEfile.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "framework/entry/EfilePayees.h"

namespace CoreEfile {

namespace {

// The amount codes 1 to 9 and A to G in order; "" where the form has no box.
std::array<QString, 17> Codes(std::initializer_list<const char*> columns)
{
    // Value-initialised, so every slot not filled below stays an empty QString.
    std::array<QString, 17> codes;
    // Filling starts at slot 1 so that slot k holds code k, and slot 0 is never written. MISC's 14
    // columns put Rents in slot 1 and Box15b in slot 14, leaving slots 15 and 16 empty.
    int index = 1;
    for (const char* column : columns)
        codes[std::size_t(index++)] = S(column);
    return codes;
}

void MiscTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    // A reference dynamic_cast throws std::bad_cast when the writer is not a TMag1099MISC, so this
    // tail suits only the MISC writer.
    auto& misc = dynamic_cast<TMag1099MISC&>(writer);
    misc.SecondTINNotice = row.Flag("SecondTINNotice");
    misc.DirectSales = row.Flag("DirectSalesIndicator");
    misc.SpecialData = specialData;
}

void IntTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    // The INT tail adds the foreign country and CUSIP text fields that have no amount code.
    auto& interest = dynamic_cast<TMag1099INT&>(writer);
    interest.SecondTINNotice = row.Flag("SecondTINNotice");
    interest.ForeignCountry = row.Text("ForeignCountry");
    interest.CUSIP = row.Text("CUSIP");
    interest.SpecialData = specialData;
}

void DivTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    // DIV's tail carries the foreign country but no CUSIP.
    auto& dividends = dynamic_cast<TMag1099DIV&>(writer);
    dividends.SecondTINNotice = row.Flag("SecondTINNotice");
    dividends.ForeignCountry = row.Text("ForeignCountry");
    dividends.SpecialData = specialData;
}

}  // namespace

const entry::EfileDesc& Misc()
{
    // The ninth column is blank because box 9 is the direct sales check, which travels in the tail
    // as DirectSalesIndicator rather than as an amount.
    static const entry::EfileDesc desc{
        .amountColumns = Codes({"Rents", "Royalties", "Other", "Federal", "Fishing", "Medical", "Nonemployee",
                                "Substitute", "", "CropInsurance", "ExcessGoldenParachute", "AttorneyFees", "Box15a",
                                "Box15b"}),
        .stateTaxColumns = {S("State1IncomeTax"), S("State2IncomeTax")},
        .states = {{S("State1"), S("State1Income")}, {S("State2"), S("State2Income")}},
        .exclusionColumns = {S("State1"), S("State2")},
        .cfspColumn = S("CFSP"),
        .tailColumns = {S("SecondTINNotice"), S("DirectSalesIndicator")},
        .fillTail = MiscTail,
    };
    return desc;
}

const entry::EfileDesc& Int()
{
    // Box 7, the foreign country, is text, so its slot is blank and it goes in the tail. INT
    // states have no income column, hence the empty second member.
    static const entry::EfileDesc desc{
        .amountColumns = Codes({"InterestIncome", "Early", "InterestOnBonds", "Federal", "Investment", "ForeignTax",
                                "", "TaxExempt", "PrivateActivity", "MarketDiscount", "BondPremium"}),
        .stateTaxColumns = {S("State1Tax"), S("State2Tax")},
        .states = {{S("State1"), {}}, {S("State2"), {}}},
        .exclusionColumns = {S("State1"), S("State2")},
        .cfspColumn = S("CFSP"),
        .tailColumns = {S("SecondTINNotice"), S("ForeignCountry"), S("CUSIP")},
        .fillTail = IntTail,
    };
    return desc;
}

const entry::EfileDesc& Div()
{
    // Slots 4 and 5 stay empty, which pushes Federal to slot 10, after Nondividend.
    static const entry::EfileDesc desc{
        .amountColumns = Codes({"Ordinary", "QualifiedDividends", "Capital", "", "", "S1250", "S1202",
                                "Collectibles", "Nondividend", "Federal", "Investment", "ForeignTax", "Cash",
                                "NonCash", "Exempt", "Private"}),
        .stateTaxColumns = {S("State1Tax"), S("State2Tax")},
        .states = {{S("State1"), {}}, {S("State2"), {}}},
        .exclusionColumns = {S("State1"), S("State2")},
        .cfspColumn = S("CFSP"),
        .tailColumns = {S("SecondTINNotice"), S("ForeignCountry")},
        .fillTail = DivTail,
    };
    return desc;
}

}  // namespace CoreEfile

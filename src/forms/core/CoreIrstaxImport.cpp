/*
 * Builds the IRSTAX import descriptions of the 1099-MISC, 1099-INT and 1099-DIV. Each function
 * makes its descriptor once, on the first call, and returns the address of that static object, so
 * a caller may keep the pointer. Every column list starts with the shared kSecondTINNotice and
 * ends with the StateTax column, whose name matches the descriptor's stateTaxColumn; the form's
 * own columns come between.
 */
#include "forms/core/CoreIrstaxImport.h"

namespace CoreIrstaxImport {

namespace {

using Column = entry::IrstaxColumn;

// The first state's tax withheld, which is no amount code.
Column StateTax(const char* column) { return {Column::Amount, QString::fromLatin1(column), 723}; }

// Read whether the amounts are imported or not.
const Column kSecondTINNotice = {Column::Flag, QStringLiteral("SecondTINNotice"), 544, 1, '2', false};

}  // namespace

const entry::IrstaxImportDesc* Misc()
{
    static const entry::IrstaxImportDesc desc = {
        .typeOfReturn = QStringLiteral("A"),
        .formTitle = QStringLiteral("1099-MISC"),
        .stateTaxColumn = QStringLiteral("State1IncomeTax"),
        .stateColumn = QStringLiteral("State1"),
        .columns = {kSecondTINNotice, {Column::Flag, QStringLiteral("DirectSalesIndicator"), 547, 1, '1', true},
                    StateTax("State1IncomeTax")},
    };
    return &desc;
}

const entry::IrstaxImportDesc* Int()
{
    // Only this descriptor fills codes; Misc and Div leave it at the structure's default.
    static const entry::IrstaxImportDesc desc = {
        .typeOfReturn = QStringLiteral("6"),
        .formTitle = QStringLiteral("1099-INT"),
        .stateTaxColumn = QStringLiteral("State1Tax"),
        .stateColumn = QStringLiteral("State1"),
        .columns = {kSecondTINNotice, {Column::Text, QStringLiteral("ForeignCountry"), 547, 10, '1', false},
                    {Column::Text, QStringLiteral("CUSIP"), 587, 13, '1', true}, StateTax("State1Tax")},
        // Market discount and bond premium have amount codes from 2014 on.
        .codes = {{10, "2014"}, {11, "2014"}},
    };
    return &desc;
}

const entry::IrstaxImportDesc* Div()
{
    // Same ForeignCountry column as Int's, except that its last field is true where Int's is
    // false.
    static const entry::IrstaxImportDesc desc = {
        .typeOfReturn = QStringLiteral("1"),
        .formTitle = QStringLiteral("1099-DIV"),
        .stateTaxColumn = QStringLiteral("State1Tax"),
        .stateColumn = QStringLiteral("State1"),
        .columns = {kSecondTINNotice, {Column::Text, QStringLiteral("ForeignCountry"), 547, 10, '1', true},
                    StateTax("State1Tax")},
    };
    return &desc;
}

}  // namespace CoreIrstaxImport

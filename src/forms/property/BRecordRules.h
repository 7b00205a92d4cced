#pragma once
// The 1099-B window's own rules: the three lines printed for the Form 8949
// check box, worked out with the row's calculated columns, and the type size
// of the profit-and-loss amounts.
#include "framework/entry/RecordRules.h"
#include "platform/rtl/Currency.h"

#include <QString>
#include <array>

namespace BRecordRules {

// The lines printed for a Form 8949 check box ("B": "B", "SHORT-TERM",
// "NOT REPORTED TO IRS"); three empty lines for any other box.
std::array<QString, 3> Form8949Lines(const QString& box);

// The point size of a profit-and-loss amount's edit: 8 below
// -9,999,999.99, so that the figure fits its box, else 10.
int AmountPoints(Currency amount);

// The controls whose type follows their amount.
inline constexpr const char* kSizedAmounts[] = {"edProfit", "edUnrealLastYear", "edUnrealThisYear", "edAggregate"};

const entry::RecordRulesDesc& Rules();

}  // namespace BRecordRules

#pragma once
// The 1099-R's own rules over a return: the distribution codes of box 7 and
// the pairs they may form, the whole percents of boxes 8 and 9a, whether a
// zero taxable amount is printed, and the two checks of the taxable amount
// against the gross distribution and the 2b indicator.
#include "framework/entry/RecordRules.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace RRecordRules {

// A first character of box 7 and the second characters it may be followed
// by; none: the code stands alone.
struct DistributionCode {
    char first;
    const char* seconds;
};

// The codes in the order of the edit's picture: those that stand alone
// first, then those that may take a second code.
const std::array<DistributionCode, 27>& DistributionCodes();

// The picture of the box 7 edit, made from the codes above.
QString DistributionCodePicture();
// The picture of the % and 9a edits: the whole numbers 0 to 100.
QString PercentPicture();
// The picture of box 11: a year of four digits.
QString YearPicture();

// Whether a code of one or two characters (upper case) is one of box 7's.
bool ValidDistributionCode(const QString& code);

// Whether box 2a prints a zero amount: for the codes holding 6, G, H, N, R or W.
bool ShowZeroTaxable(const QString& distCode);

// A new return's own defaults: the percents of boxes 8 and 9a zero.
entry::Values AfterInsert(const db::Table& row, const db::Table* client);

// The checks of a post after the required fields: the taxable amount within
// the gross distribution, and "not determined" only without a taxable amount
// unless the distribution is from an IRA, SEP or SIMPLE.
std::optional<entry::Refusal> Check(const db::Table& row, const db::Table* client);

// Verify's lines about a return, each after its "ID # n: ": no distribution
// code, a taxable amount above the gross.
QStringList VerifyLines(const db::Table& returns, const QString& id);

}  // namespace RRecordRules

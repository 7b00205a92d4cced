/*
 * Holds the 1099-R's rules for one return. One table of box 7 codes feeds both the edit's picture
 * and the code check. ShowZeroTaxable decides what box 2a prints. Check and VerifyLines test the
 * taxable amount against the gross distribution. Fields are read through FindField, so a missing
 * column gives the default Currency or an unset flag instead of an error.
 */
#include "forms/retirement/RRecordRules.h"

#include "platform/db/Table.h"
#include "platform/rtl/Currency.h"

namespace RRecordRules {

namespace {

const char* const kTaxableAboveGross = "The taxable amount cannot exceed the gross distribution";
const char* const kNotDetermined =
    "The \"Taxable amount not determined\" indicator cannot be checked\r\n"
    "if the taxable amount of the gross distribution is specified, unless\r\n"
    "the distribution is from a traditional IRA, SEP IRA, or SIMPLE IRA";

// A missing column yields a default-constructed Currency, so the comparisons in Check and
// VerifyLines still run.
Currency Amount(const db::Table& row, const char* column)
{
    const db::Field* field = row.FindField(QLatin1String(column));
    return field ? field->AsCurrency() : Currency();
}

// A missing column reads as false, the same as an unchecked box.
bool Flag(const db::Table& row, const char* column)
{
    const db::Field* field = row.FindField(QLatin1String(column));
    return field && field->AsBoolean();
}

}  // namespace

// The nine codes with empty seconds must come first, because DistributionCodePicture keeps their
// order within each group. The 27 in the type must equal the number of entries listed.
const std::array<DistributionCode, 27>& DistributionCodes()
{
    static constexpr std::array<DistributionCode, 27> codes = {{
        {'5', ""}, {'9', ""}, {'E', ""}, {'F', ""}, {'N', ""}, {'Q', ""}, {'R', ""}, {'S', ""}, {'T', ""},
        {'1', "8BDKLP"},
        {'2', "8BDKP"},
        {'3', "D"},
        {'4', "8ABDGHKLP"},
        {'6', "W"},
        {'7', "ABDK"},
        {'8', "124BJ"},
        {'A', "47"},
        {'B', "12478GLPU"},
        {'D', "12347"},
        {'G', "4BK"},
        {'H', "4"},
        {'J', "8P"},
        {'K', "1247G"},
        {'L', "14B"},
        {'P', "124BJ"},
        {'U', "B"},
        {'W', "6"},
    }};
    return codes;
}

// Codes with no seconds go into the braced group, and every other code becomes first[seconds].
// Traced: the picture begins "{5,9,E,F,N,Q,R,S,T},1[8,B,D,K,L,P],2[8,B,D,K,P],3[D]," and ends with
// "W[6]".
QString DistributionCodePicture()
{
    QStringList alone;
    QStringList paired;
    for (const DistributionCode& code : DistributionCodes()) {
        const QString seconds = QLatin1String(code.seconds);
        if (seconds.isEmpty()) {
            alone << QString(QLatin1Char(code.first));
            continue;
        }
        QStringList choices;
        for (QChar second : seconds)
            choices << QString(second);
        paired << QString(QLatin1Char(code.first)) + QLatin1Char('[') + choices.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return QLatin1Char('{') + alone.join(QLatin1Char(',')) + QLatin1String("},") + paired.join(QLatin1Char(','));
}

QString PercentPicture()
{
    return QStringLiteral("0,1[0[0],1,2,3,4,5,6,7,8,9],[2,3,4,5,6,7,8,9][0,1,2,3,4,5,6,7,8,9]");
}

QString YearPicture() { return QStringLiteral("####"); }

// The lookup returns at the first entry whose first character matches. Any known first character
// passes on its own, so "5" and "1" are both accepted. "1B" passes because B is among 1's seconds,
// while "5B" fails because 5 has none. Codes longer than two characters, and lower-case letters,
// never match.
bool ValidDistributionCode(const QString& code)
{
    if (code.isEmpty() || code.size() > 2)
        return false;
    for (const DistributionCode& known : DistributionCodes())
        if (code.at(0) == QLatin1Char(known.first))
            return code.size() == 1 || QLatin1String(known.seconds).contains(code.at(1));
    return false;
}

// Any character of the trimmed code counts, in either position: "G4" and "7G" both return true,
// "7" returns false. The code is not validated here.
bool ShowZeroTaxable(const QString& distCode)
{
    const QString code = distCode.trimmed();
    for (QChar c : code)
        if (QStringLiteral("6GHNRW").contains(c))
            return true;
    return false;
}

// Neither table is read. Only the two percent fields get a value, zero.
entry::Values AfterInsert(const db::Table&, const db::Table*)
{
    return {{QStringLiteral("OtherPct"), 0}, {QStringLiteral("YourPct"), 0}};
}

// The gross test runs first, so its refusal is the one shown when both checks fail. Traced:
// taxable 0.01 with "not determined" checked and IRASEP clear is refused. A taxable amount below
// one cent, or IRASEP checked, lets the same indicator through.
std::optional<entry::Refusal> Check(const db::Table& row, const db::Table*)
{
    const Currency taxable = Amount(row, "Taxable");
    if (Amount(row, "Gross") < taxable)
        return entry::Refusal{QStringLiteral("edTaxable"), 0, QLatin1String(kTaxableAboveGross)};
    if (taxable >= Currency::FromCents(1) && Flag(row, "TaxableNotDetermined") && !Flag(row, "IRASEP"))
        return entry::Refusal{QStringLiteral("chTaxableAmount"), 0, QLatin1String(kNotDetermined)};
    return std::nullopt;
}

// This has no indicator rule, unlike Check. A missing DistCode column counts as blank, so one
// return can produce both lines. Each line starts with id exactly as passed in.
QStringList VerifyLines(const db::Table& returns, const QString& id)
{
    QStringList lines;
    const db::Field* code = returns.FindField(QStringLiteral("DistCode"));
    if (!code || code->AsString().trimmed().isEmpty())
        lines << id + QStringLiteral("Distribution code required");
    if (Amount(returns, "Gross") < Amount(returns, "Taxable"))
        lines << id + QStringLiteral("Taxable amount exceeds gross");
    return lines;
}

}  // namespace RRecordRules

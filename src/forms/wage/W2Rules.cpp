/*
 * Implements the W-2 rules declared in the header as stateless functions over Currency values,
 * whose raw units are ten-thousandths of a dollar. The box-12 predicates share one trimmed list
 * lookup. SumBox12Deferrals uses them to build the sums that ComputeFica turns into boxes 3 and 5.
 * The two tax functions then round each rate product once, through TaxCents. The remaining helpers
 * read or format single box texts and keep no state between calls.
 */
#include "forms/wage/W2Rules.h"

#include "foundation/Vexa.h"

#include <algorithm>

namespace W2Rules {

namespace {

bool InList(const QString& code, std::initializer_list<const char*> codes)
{
    // Only the code is trimmed and the list entries are compared as written, so " AA " matches
    // "AA" but a lower-case "aa" does not.
    const QString trimmed = code.trimmed();
    for (const char* c : codes)
        if (trimmed == QLatin1String(c))
            return true;
    return false;
}

// A rate in ten-thousandths of a percent applied to an amount, in cents: the
// product is exact, so only the one rounding the rule names is made.
Currency TaxCents(Currency amount, int64_t rateNumerator, int64_t rateDenominator)
{
    // amount.Raw() / 10000 dollars x rate, in cents: Raw x rate / 100.
    return Currency::FromCents(rtl::DivRoundHalfEven(amount.Raw() * rateNumerator, rateDenominator * 100));
}

}  // namespace

const QStringList& Box12Codes()
{
    // Built on the first call and shared by every caller after that; its order is the order the
    // drop-downs show.
    static const QStringList codes = {
        QStringLiteral("A"),  QStringLiteral("B"),  QStringLiteral("C"),  QStringLiteral("D"),  QStringLiteral("E"),
        QStringLiteral("F"),  QStringLiteral("G"),  QStringLiteral("H"),  QStringLiteral("J"),  QStringLiteral("K"),
        QStringLiteral("L"),  QStringLiteral("M"),  QStringLiteral("N"),  QStringLiteral("P"),  QStringLiteral("Q"),
        QStringLiteral("R"),  QStringLiteral("S"),  QStringLiteral("T"),  QStringLiteral("V"),  QStringLiteral("W"),
        QStringLiteral("Y"),  QStringLiteral("Z"),  QStringLiteral("AA"), QStringLiteral("BB"), QStringLiteral("DD"),
        QStringLiteral("EE")};
    return codes;
}

bool IsBox12DeferralCode(const QString& code)
{
    return InList(code, {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE"});
}
bool IsBox12RothCode(const QString& code) { return InList(code, {"AA", "BB", "EE"}); }
bool IsBox12CodeH(const QString& code) { return InList(code, {"H"}); }
bool IsBox12WarnCode(const QString& code) { return InList(code, {"D", "E", "F", "H", "S"}); }

DeferralSums SumBox12Deferrals(const Box12& box12)
{
    DeferralSums sums;
    // One slot can count in two sums: H adds to both deferrals and h, and AA, BB and EE add to
    // both deferrals and roth. ComputeFica relies on this when it subtracts h and roth back out.
    for (const Box12Slot& slot : box12) {
        if (IsBox12DeferralCode(slot.code))
            sums.deferrals += slot.amount;
        if (IsBox12CodeH(slot.code))
            sums.h += slot.amount;
        if (IsBox12RothCode(slot.code))
            sums.roth += slot.amount;
    }
    return sums;
}

Currency Box12AmountForCode(const Box12& box12, const QString& code)
{
    Currency amount;
    // There is no early exit, so a later slot with the same code overwrites the amount of an
    // earlier one.
    for (const Box12Slot& slot : box12)
        if (slot.code == code)
            amount = slot.amount;
    return amount;
}

bool DuplicateBox12Codes(const Box12& box12)
{
    QStringList codes;
    for (const Box12Slot& slot : box12)
        if (!slot.code.trimmed().isEmpty())
            codes << slot.code.trimmed();
    // Sorting puts equal codes side by side, so one pass over neighbours finds any pair: "D", "C",
    // "D" sorts to "C", "D", "D", and the third matches the second. Blank slots were left out, so
    // two empty slots are no duplicate.
    codes.sort();
    for (int i = 1; i < codes.size(); ++i)
        if (codes[i] == codes[i - 1])
            return true;
    return false;
}

// Worked: raw 12345650 ($1234.5650) plus 50 gives 12345700, and dividing by 100 gives 123457
// cents, $1234.57. Raw -150 plus 50 gives -100, which is -1 cent.
Currency RoundWageCents(Currency value)
{
    // value / 0.01 + 0.5, truncated toward zero: C++ division truncates so.
    return Currency::FromCents((value.Raw() + 50) / 100);
}

Currency MedicareTax(Currency mdWages)
{
    // Worked: $1,000.00 is raw 10,000,000, and times 145 divided by 1,000,000 gives 1,450 cents,
    // $14.50. The 0.9% part is charged only on the wages above the threshold.
    Currency tax = TaxCents(mdWages, 145, 10000);
    if (mdWages > kAdditionalMedicareThreshold)
        tax += TaxCents(mdWages - kAdditionalMedicareThreshold, 9, 1000);
    return tax;
}

// Worked: $120,000 of wages and no tips are capped at $117,000, raw 1,170,000,000. Times 62
// divided by 100,000 gives 725,400 cents, $7,254.00.
Currency SocialSecurityTax(Currency ssWages, Currency ssTips)
{
    // No more than the wage base is taxed, however boxes 3 and 7 were filled.
    return TaxCents(std::min(ssWages + ssTips, kSocialSecurityWageBase), 62, 1000);
}

FicaResult ComputeFica(const FicaInput& in)
{
    FicaResult out;
    // Tips past the wage base are no social security tips, nor is a negative
    // figure (an import can bring one): boxes 3 and 7 together never pass it.
    out.ssTips = std::clamp(in.ssTips, Currency(), kSocialSecurityWageBase);
    // Here out.ssWages and out.mdWages are still zero, so ssTax comes from the clamped tips alone,
    // mdTax is zero, and box 12 is never read.
    if (in.nsf) {
        // Neither wage is subject; the tips keep their tax.
        out.ssTax = SocialSecurityTax(out.ssWages, out.ssTips);
        out.mdTax = MedicareTax(out.mdWages);
        return out;
    }
    const DeferralSums d = SumBox12Deferrals(in.box12);
    // H and the Roth codes are already inside deferrals, so subtracting them adds back only the
    // other deferral codes. Wages of 50,000 with D 5,000 and H 1,000 give deferrals 6,000, h 1,000
    // and a base of 55,000.
    const Currency base = in.wages + d.deferrals - d.h - d.roth;
    out.ssWages = std::min(base, kSocialSecurityWageBase);
    // The tips come out after the cap, so wages and tips together stay within the wage base. A
    // base of 117,500 with 2,000 of tips gives ssWages 115,000.
    out.ssWages = RoundWageCents(out.ssWages - out.ssTips);
    // Tips past the wages would leave a negative wage, which no W-2 reports.
    if (out.ssWages.IsNegative())
        out.ssWages = Currency();
    out.mdWages = RoundWageCents(base);
    // Each base is tested on its own and zeroed before the taxes below are computed from it. With
    // ssWages 1,500 and tips 300 (1,800 together), both are cleared, and an mdWages of 1,800 is
    // cleared as well.
    if (in.employerType == QLatin1String("H")) {
        if (out.ssWages + out.ssTips <= kHouseholdThreshold) {
            out.ssWages = Currency();
            out.ssTips = Currency();
        }
        if (out.mdWages <= kHouseholdThreshold)
            out.mdWages = Currency();
    }
    out.mdTax = MedicareTax(out.mdWages);
    out.ssTax = SocialSecurityTax(out.ssWages, out.ssTips);
    return out;
}

bool ComputeFicaOffered(bool computeFica, const QString& employerType)
{
    // Both compares are exact, so a blank or lower-case type still gets the offer when computeFica
    // is true.
    return computeFica && employerType != QLatin1String("X") && employerType != QLatin1String("Q");
}

std::optional<Currency> Box14Amount(const QString& line)
{
    // The scan skips every trailing non-digit, then walks back over digits, dots and commas. In
    // "DI -30.00 " it stops before the "-" and keeps "30.00".
    int end = int(line.size());
    while (end > 0 && !line[end - 1].isDigit())
        --end;
    if (end == 0)
        return std::nullopt;
    int begin = end;
    while (begin > 0 && (line[begin - 1].isDigit() || line[begin - 1] == QLatin1Char('.') ||
                         line[begin - 1] == QLatin1Char(',')))
        --begin;
    QString number = line.mid(begin, end - begin);
    // Commas are dropped so that "1,234.50" reaches Parse as 1234.50. When Parse refuses the run,
    // for example "1.2.3", the line reports no amount.
    number.remove(QLatin1Char(','));
    const std::optional<Currency> amount = Currency::Parse(number);
    if (!amount)
        return std::nullopt;
    return amount->Abs();
}

bool IsDeferredCompLocal(const QString& line)
{
    // Both prefixes are case-sensitive and include the blank, so "DEP 100" is no match.
    return line.startsWith(QLatin1String("DE ")) || line.startsWith(QLatin1String("DS "));
}

std::array<QString, 3> NewJerseyBox14(const std::array<QString, 3>& lines)
{
    // Each default belongs to one position: line i gets defaults[i] only when it trims to empty,
    // and a filled line keeps its text.
    static const QString defaults[3] = {QStringLiteral("UI/HC/WF "), QStringLiteral("DI "), QStringLiteral("PP# ")};
    std::array<QString, 3> out = lines;
    for (size_t i = 0; i < out.size(); ++i)
        if (out[i].trimmed().isEmpty())
            out[i] = defaults[i];
    return out;
}

QString ControlNumber(const QString& lastName, qint64 number)
{
    // Only the first character of the trimmed last name is used, so an empty last name leaves just
    // the padded number.
    return lastName.trimmed().left(1).toUpper() + Vexa::PadLeftZeros(9, QString::number(number));
}

QString EmployerKindCaption(const QString& employerType)
{
    static const std::pair<const char*, const char*> kinds[] = {
        {"A", "( 943 )"}, {"H", "(Sch H)"}, {"M", "(Milit)"}, {"Q", "( MQGE )"},
        {"X", "( CT-1 )"}, {"R", "( 941 )"}, {"F", "( 944 )"}};
    // The letter must match exactly; a blank or lower-case type gets the empty caption.
    for (const auto& [letter, caption] : kinds)
        if (employerType == QLatin1String(letter))
            return QLatin1String(caption);
    return {};
}

QString EmployeeFullName(const QString& first, const QString& middle, const QString& last, const QString& suffix,
                         const QString& paymentEntity)
{
    // First and middle are trimmed, while last and suffix go in as given. The last name is always
    // added after a blank: "JOHN", "", "SMITH", "", "" gives "JOHN SMITH".
    QString name = first.trimmed();
    if (!middle.trimmed().isEmpty())
        name += QLatin1Char(' ') + middle.trimmed();
    name += QLatin1Char(' ') + last;
    if (!suffix.trimmed().isEmpty())
        name += QLatin1Char(' ') + suffix;
    if (!paymentEntity.trimmed().isEmpty())
        name += QStringLiteral(" / ") + paymentEntity;
    return name;
}

// Only the exact text "99" is mapped; every other state, including blank, passes through
// unchanged.
QString StateToPrint(const QString& state) { return state == QLatin1String("99") ? QStringLiteral("NJ") : state; }

}  // namespace W2Rules

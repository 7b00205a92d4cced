// The EFW2C record layouts and their encoding. Each builder starts from a
// blank record; every position no field fills stays blank. Corrections go as
// pairs, the amount first reported then the correct one, and a pair of
// zeros is left blank so that the SSA reads it as "not corrected".
#include "efile/MagW2c.h"

#include "efile/EfileValues.h"
#include "efile/FilingText.h"
#include "efile/WageRecord.h"
#include "foundation/Vexa.h"

namespace {

// Amounts of the employee records and of the employer totals.
constexpr int kAmountWidth = 11;
// Each pair takes two fields of one width, so an RCW or RCO pair fills 22 positions and an RCT or
// RCU pair fills 30. For example, box 1 fills positions 244 to 265 in the RCW and 11 to 40 in the
// RCT.
constexpr int kTotalWidth = 15;

// The strings are static, so the reference returned stays valid for the whole run and PutField can
// take it without a temporary.
const QString& Flag(bool value)
{
    static const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    return value ? one : zero;
}

// Where the RCW places each RCWAmounts pair (the RCT places the same pair at
// its own column): the order of the record is not that of the pairs. The box
// is the W-2c's.
struct PairColumns {
    // This indexes RCWAmounts and RCTTotals.
    int pair;
    // This is the first position of the first-reported amount in the RCW; the correct amount
    // follows at rcw + kAmountWidth.
    int rcw;
    // This is the first position of the first-reported amount in the RCT; the correct amount
    // follows at rct + kTotalWidth.
    int rct;
    // This is the text the refusal messages name.
    const char* box;
};
// Every pair from 1 to 22 appears exactly once, in the rising column order of the RCW. Positions
// between the listed fields, such as 398 to 419, 552 to 617 and 684 to 705, are never filled and
// stay blank.
constexpr PairColumns kRcwPairs[] = {
    {1, 244, 11, "box 1"},           {2, 266, 41, "box 2"},           {3, 288, 71, "box 3"},
    {4, 310, 101, "box 4"},          {5, 332, 131, "box 5"},          {6, 354, 161, "box 6"},
    {7, 376, 191, "box 7"},          {8, 420, 251, "box 10"},         {10, 442, 281, "box 12 code D"},
    {11, 464, 311, "box 12 code E"}, {12, 486, 341, "box 12 code F"}, {13, 508, 371, "box 12 code G"},
    {14, 530, 401, "box 12 code H"}, {18, 618, 521, "box 12 code W"}, {16, 640, 551, "box 11"},
    {15, 662, 581, "box 12 code Q"}, {9, 706, 641, "box 12 code C"},  {17, 728, 671, "box 12 code V"},
    {19, 750, 701, "box 12 code Y"}, {20, 772, 731, "box 12 code AA"}, {21, 794, 761, "box 12 code BB"},
    {22, 816, 791, "box 12 code DD"},
};

// The RCOAmounts pairs (and RCUTotals) in the order the RCO and RCU place
// them, 22 and 30 columns apart: pairs 2 and 3, the uncollected social
// security and Medicare tax on tips, go as one sum in the second place.
std::array<CurrencyPair, 10> RcoOrder(const std::array<CurrencyPair, 12>& p)
{
    // For example, code A first reported as 10.00 and code B as 5.00 go out as a single 15.00.
    const CurrencyPair uncollected{p[2].Orig + p[3].Orig, p[2].Correct + p[3].Correct};
    // Pairs 6 to 8 come before 4 and 5, so the tenth place holds pair 11.
    return {p[1], uncollected, p[6], p[7], p[8], p[4], p[5], p[9], p[10], p[11]};
}
// This is indexed like RcoOrder's result: kRcoBoxes[i] names pairs[i] in PutRcoPairs.
constexpr const char* kRcoBoxes[] = {"box 8",         "box 12 codes A and B", "box 12 code R", "box 12 code S",
                                     "box 12 code T", "box 12 code M",        "box 12 code N", "box 12 code Z",
                                     "box 12 code CC", "box 12 code EE"};
// Place i starts at 13 + 22 × i in the RCO, so the tenth pair starts at 211 and ends at 232.
constexpr int kRcoFirstColumn = 13;
// Place i starts at 11 + 30 × i in the RCU, so the tenth pair starts at 281 and ends at 310.
constexpr int kRcuFirstColumn = 11;

}  // namespace

void TMagW2C::PutField(int column, const QString& text, int width)
{
    WageRecord::PutText(Record, kRecordLength, column, text, width);
}

void TMagW2C::PutAmount(int column, int width, Currency amount)
{
    // Owner() is read only at the failure, so the record type already at column 1 decides whether
    // the employer or the employee is named.
    if (WageRecord::PutCents(Record, kRecordLength, column, width, amount))
        return;
    // Keeping only the last digits would file a wrong amount without a word.
    WageRecord::RaiseTooWide(Owner(), amount, width);
}

WageRecord::AmountOwner TMagW2C::Owner() const
{
    // Because the owner is read from the record's first three positions, every builder places its
    // record type before any amount. An amount placed first would always name the employee.
    const bool total = Record.startsWith(QLatin1String("RCT")) || Record.startsWith(QLatin1String("RCU"));
    return {total, EmployerName, EmployerEIN, EmployeeName(), EmployeeSSNOrOrig()};
}

void TMagW2C::RefuseNegative(const CurrencyPair& pair, const char* box) const
{
    // The SSA's amount fields hold digits alone: a minus sign makes it
    // refuse the whole file.
    for (const auto& [amount, side] :
         {std::pair{pair.Orig, " (previously reported)"}, std::pair{pair.Correct, " (corrected)"}})
        if (amount.IsNegative())
            WageRecord::RaiseNegative(Owner(), amount, QLatin1String(box) + QLatin1String(side));
}

void TMagW2C::PutFiledPair(int column, int width, const CurrencyPair& pair, const char* box)
{
    // The refusal comes before either field is placed, so a refused pair never leaves half a pair
    // in the record.
    RefuseNegative(pair, box);
    PutAmount(column, width, pair.Orig);
    PutAmount(column + width, width, pair.Correct);
}

void TMagW2C::PutRcoPairs(int firstColumn, int width, const std::array<CurrencyPair, 12>& amounts)
{
    const std::array<CurrencyPair, 10> pairs = RcoOrder(amounts);
    // Each place is two widths apart, so a zero pair leaves its two fields blank without moving
    // the places after it.
    for (std::size_t i = 0; i < pairs.size(); ++i)
        PutPair(firstColumn + int(i) * 2 * width, width, pairs[i], kRcoBoxes[i]);
    // A negative code A or B hidden in their sum is refused all the same.
    RefuseNegative(amounts[2], "box 12 code A");
    RefuseNegative(amounts[3], "box 12 code B");
}

void TMagW2C::PutPair(int column, int width, const CurrencyPair& pair, const char* box)
{
    // A pair with one zero side is still written, so correcting 0.00 to 100.00, or 100.00 to 0.00,
    // shows both fields.
    if (!pair.IsZero())
        PutFiledPair(column, width, pair, box);
}

QString TMagW2C::EmployeeName() const
{
    // simplified() folds the doubled blank left by an empty middle name, so "ANN", "" and "LEE"
    // give "ANN LEE".
    return (EmployeeFirstName + QLatin1Char(' ') + EmployeeMiddleName + QLatin1Char(' ') + EmployeeLastName)
        .simplified();
}

// An SSN of blanks only counts as blank because of the trim. The reference returned is to the
// member itself.
const QString& TMagW2C::EmployeeSSNOrOrig() const { return EmployeeSSN.trimmed().isEmpty() ? OrigSSN : EmployeeSSN; }

void TMagW2C::PutFlagPair(int column, bool orig, bool correct)
{
    // When the two flags are equal, both positions stay blank, which the record reads as not
    // corrected.
    if (orig == correct)
        return;
    // For example, a flag that is first false and correct true gives "0" at column and "1" at
    // column + 1.
    PutField(column, Flag(orig), 1);
    PutField(column + 1, Flag(correct), 1);
}

void TMagW2C::PutNumber(int column, int width, qint64 number)
{
    WageRecord::PutCount(Record, kRecordLength, column, width, number);
}

void TMagW2C::BlankRecord() { FilingText::Blank(Record, kRecordLength + 2); }

void TMagW2C::BuildRCA()
{
    BlankRecord();
    PutField(1, QStringLiteral("RCA"), 3);
    PutField(4, SubmitterEIN, 9);
    PutField(13, UserID, 8);
    PutField(21, EfileValues::kSsaVendorCode, 4);
    PutField(30, QStringLiteral("99"), 2);
    PutField(32, CompanyName, 57);
    PutField(89, CompanyLocationAddress, 22);
    PutField(111, CompanyDeliveryAddress, 22);
    PutField(133, CompanyCity, 22);
    // Only one address form is placed, so either the domestic positions 155 to 165 or the foreign
    // positions 172 to 211 stay blank.
    if (CompanyForeign) {
        PutField(172, CompanyForeignState, 23);
        PutField(195, CompanyForeignPostalCode, 15);
        PutField(210, CompanyCountryCode, 2);
    } else {
        PutField(155, CompanyState, 2);
        PutField(157, CompanyZip, 5);
        PutField(162, CompanyZipExt, 4);
    }
    PutField(212, ContactName, 27);
    PutField(239, ContactPhone, 15);
    PutField(254, ContactPhoneExt, 5);
    PutField(262, ContactEmail, 40);
    PutField(305, ContactFax, 10);
    PutField(316, PreparerCode, 1);
    // The indicator is always written, "1" or "0", while ResubWFID is placed as entered.
    PutField(317, Flag(ResubIndicator), 1);
    PutField(318, ResubWFID, 6);
}

void TMagW2C::BuildRCE()
{
    BlankRecord();
    PutField(1, QStringLiteral("RCE"), 3);
    PutField(4, TaxYear, 4);
    PutField(8, OrigEmployerEIN, 9);
    PutField(17, EmployerEIN, 9);
    // Any other indicator value leaves position 26 blank, and AgentForEIN is placed only for
    // indicator "1".
    if (AgentIndicator == QLatin1String("1") || AgentIndicator == QLatin1String("2") ||
        AgentIndicator == QLatin1String("3"))
        PutField(26, AgentIndicator, 1);
    if (AgentIndicator == QLatin1String("1"))
        PutField(27, AgentForEIN, 9);
    PutField(36, OrigEstablishmentNumber, 4);
    PutField(40, EstablishmentNumber, 4);
    PutField(44, EmployerName, 57);
    PutField(101, EmployerLocationAddress, 22);
    PutField(123, EmployerDeliveryAddress, 22);
    PutField(145, EmployerCity, 22);
    if (EmployerForeign) {
        PutField(182, EmployerForeignState, 23);
        PutField(205, EmployerForeignPostalCode, 15);
        PutField(220, EmployerCountryCode, 2);
    } else {
        PutField(167, EmployerState, 2);
        PutField(169, EmployerZip, 5);
        PutField(174, EmployerZipExt, 4);
    }
    PutField(222, OrigEmploymentCode, 1);
    PutField(223, EmploymentCode, 1);
    // This places positions 224 and 225, and only when the third-party sick pay flag changed.
    PutFlagPair(224, OrigThirdPartySickPay, CorrectThirdPartySickPay);
    PutField(226, OrigKindOfEmployer, 1);
    PutField(227, KindOfEmployer, 1);
    PutField(228, EmployerContactName, 27);
    // The cleaning works on a local copy, so the member field keeps what was entered.
    QString phone = EmployerContactPhone;
    Vexa::DigitsOnly(phone);
    PutField(255, phone, 15);
    PutField(270, EmployerContactPhoneExt, 5);
    QString fax = EmployerContactFax;
    Vexa::DigitsOnly(fax);
    PutField(275, fax, 10);
    PutField(285, EmployerContactEmail, 40);
}

void TMagW2C::BuildRCW()
{
    BlankRecord();
    PutField(1, QStringLiteral("RCW"), 3);
    PutField(4, OrigSSN, 9);
    // A blank correct SSN goes out as nine zeros, while OrigSSN is placed as it stands.
    PutField(13, EmployeeSSN.trimmed().isEmpty() ? QStringLiteral("000000000") : EmployeeSSN, 9);
    PutField(22, OrigFirstName, 15);
    PutField(37, OrigMiddleName, 15);
    PutField(52, OrigLastName, 20);
    PutField(72, EmployeeFirstName, 15);
    PutField(87, EmployeeMiddleName, 15);
    PutField(102, EmployeeLastName, 20);
    PutField(122, EmployeeLocationAddress, 22);
    PutField(144, EmployeeDeliveryAddress, 22);
    PutField(166, EmployeeCity, 22);
    if (EmployeeForeign) {
        PutField(204, EmployeeForeignState, 23);
        PutField(227, EmployeeForeignPostalCode, 15);
        PutField(242, EmployeeCountryCode, 2);
    } else {
        PutField(188, EmployeeState, 2);
        PutField(190, EmployeeZip, 5);
        PutField(195, EmployeeZipExt, 4);
    }
    // Only pairs with a non-zero side are placed, and each is refused first if it is negative.
    for (const PairColumns& p : kRcwPairs)
        PutPair(p.rcw, kAmountWidth, RCWAmounts[p.pair], p.box);
    PutFlagPair(1003, OrigStatutoryEmployee, CorrectStatutoryEmployee);
    PutFlagPair(1005, OrigRetirementPlan, CorrectRetirementPlan);
    PutFlagPair(1007, OrigEmployeeThirdPartySickPay, CorrectEmployeeThirdPartySickPay);
    // Every pair counts in the totals, written or not.
    for (int i = 1; i <= 22; ++i) {
        RCTTotals[i].Orig += RCWAmounts[i].Orig;
        RCTTotals[i].Correct += RCWAmounts[i].Correct;
    }
}

void TMagW2C::BuildRCO()
{
    BlankRecord();
    PutField(1, QStringLiteral("RCO"), 3);
    PutRcoPairs(kRcoFirstColumn, kAmountWidth, RCOAmounts);
    // Codes A and B are kept apart in the totals; RcoOrder joins them only when the RCU is
    // written.
    for (int i = 1; i <= 11; ++i) {
        RCUTotals[i].Orig += RCOAmounts[i].Orig;
        RCUTotals[i].Correct += RCOAmounts[i].Correct;
    }
}

void TMagW2C::BuildRCS()
{
    BlankRecord();
    PutField(1, QStringLiteral("RCS"), 3);
    PutField(4, StateNumericCode, 2);
    PutField(6, TaxingEntityCode, 5);
    PutField(16, OrigSSN, 9);
    // The SSN and name fields are placed as in the RCW, each 12 positions further on.
    PutField(25, EmployeeSSN.trimmed().isEmpty() ? QStringLiteral("000000000") : EmployeeSSN, 9);
    PutField(34, OrigFirstName, 15);
    PutField(49, OrigMiddleName, 15);
    PutField(64, OrigLastName, 20);
    PutField(84, EmployeeFirstName, 15);
    PutField(99, EmployeeMiddleName, 15);
    PutField(114, EmployeeLastName, 20);
    PutField(134, EmployeeLocationAddress, 22);
    PutField(156, EmployeeDeliveryAddress, 22);
    PutField(178, EmployeeCity, 22);
    if (EmployeeForeign) {
        PutField(216, EmployeeForeignState, 23);
        PutField(239, EmployeeForeignPostalCode, 15);
    } else {
        PutField(200, EmployeeState, 2);
        PutField(202, EmployeeZip, 5);
        PutField(207, EmployeeZipExt, 4);
    }
    // The state code is placed a second time here, as well as at position 4.
    PutField(396, StateNumericCode, 2);
    // The state amounts go whole, zeros included.
    PutFiledPair(398, kAmountWidth, {OrigStateWages, CorrectStateWages}, "box 16");
    PutFiledPair(420, kAmountWidth, {OrigStateTax, CorrectStateTax}, "box 17");
    PutFiledPair(464, kAmountWidth, {OrigLocalWages, CorrectLocalWages}, "box 18");
}

void TMagW2C::BuildRCT()
{
    BlankRecord();
    PutField(1, QStringLiteral("RCT"), 3);
    // RCWCount is the employer's employee-record count as the run keeps it, in 7 positions.
    PutNumber(4, 7, RCWCount);
    for (const PairColumns& p : kRcwPairs)
        PutPair(p.rct, kTotalWidth, RCTTotals[p.pair], p.box);
}

void TMagW2C::BuildRCU()
{
    BlankRecord();
    PutField(1, QStringLiteral("RCU"), 3);
    PutNumber(4, 7, RCOCount);
    // RCOCount is placed in 7 positions, and the totals use the RCO order with codes A and B
    // summed.
    PutRcoPairs(kRcuFirstColumn, kTotalWidth, RCUTotals);
}

void TMagW2C::BuildRCF()
{
    BlankRecord();
    PutField(1, QStringLiteral("RCF"), 3);
    // The file-wide employee-record count takes 9 positions here, unlike the 7 used by the
    // employer totals.
    PutNumber(4, 9, FileRCWCount);
}

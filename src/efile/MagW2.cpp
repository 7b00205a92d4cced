// The single-state variants of the EFW2 records. Each builder builds the
// federal record first and then, for the state of a single-state file,
// suppresses it (an empty Record is not written) or overwrites ranges of it
// so that the file meets that state's own wage-file format.
#include "efile/MagW2.h"

#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "platform/rtl/DateFormat.h"
#include "platform/ui/ModalRunner.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

// Reads one field of the active client as text, and yields an empty string when QLDM is null or
// its Client set is not active, so the Maryland dialog then opens with blank contact fields
// instead of failing.
QString ClientText(const char* field)
{
    if (!QLDM || !QLDM->Client.Active())
        return {};
    return QLDM->Client.FieldByName(QString::fromLatin1(field)).AsString();
}

// Formats the given moment's date as eight digits, year then month then day, which fills the eight
// columns 497-504 when written there.
QString Today(const QDateTime& now) { return now.date().toString(QStringLiteral("yyyyMMdd")); }
// The six time digits plus "00" make eight characters, so written at column 505 they end exactly
// at 512 (505 + 8 - 1), the record's last column.
QString TimeNow(const QDateTime& now) { return now.time().toString(QStringLiteral("HHmmss")) + QStringLiteral("00"); }

}  // namespace

TMagW2::TMagW2() = default;
TMagW2::~TMagW2() = default;

// Each record that stamps a date and a time reads the clock once through this method and passes
// the one value to both Today and TimeNow, so the two stamps cannot straddle a midnight.
QDateTime TMagW2::Now() const { return QDateTime::currentDateTime(); }

// Compares StateCode exactly and case-sensitively against each listed code; an empty list gives
// false. When StateCode is empty, no list here matches, so every builder leaves the base record as
// it is.
bool TMagW2::IsState(std::initializer_list<const char*> states) const
{
    for (const char* state : states)
        if (StateCode == QLatin1String(state))
            return true;
    return false;
}

// Columns are inclusive at both ends, so the width is to - from + 1. For example, 217 to 350
// writes 134 zeros.
void TMagW2::PutZeros(int from, int to) { PutField(from, QString(to - from + 1, QLatin1Char('0')), to - from + 1); }

// The width is the text's own length, so callers pad first. For example, Vexa::PadLeftZeros(8,
// UserID) fills exactly columns 12-19.
void TMagW2::PutText(int column, const QString& text) { PutField(column, text, int(text.size())); }

// ---- box 14 ----------------------------------------------------------------

Currency TMagW2::Box14Amount(const QString& label) const
{
    // Lines are matched by prefix only, and the loop does not stop at the first match, so the last
    // matching line wins. With no match the result stays a default-constructed Currency.
    Currency amount;
    for (const QString& line : Box14Lines)
        if (line.startsWith(label))
            amount = Currency::Parse(Vexa::NumberFromText(line.mid(label.size()))).value_or(Currency());
    return amount;
}

QString TMagW2::Box14PlanNumber() const
{
    // Takes the text after the three characters "PP#" on the last such line, trimmed. It stays
    // empty when no line carries that prefix, and the New Jersey indicator column relies on that.
    QString plan;
    for (const QString& line : Box14Lines)
        if (line.startsWith(QLatin1String("PP#")))
            plan = line.mid(3).trimmed();
    return plan;
}

// The prefix is two characters ("DE" or "DS" in the Oregon record). The last line with the prefix
// decides the result, even if its date fails to parse, in which case the result is empty.
QString TMagW2::Box14Date(const QString& prefix) const
{
    QString text;
    for (const QString& line : Box14Lines)
        if (line.left(2) == prefix) {
            QDate date;
            // The date is written as month, day, four-digit year: eight characters, the width the
            // Oregon fields at 227 and 235 expect.
            text = rtl::TryStrToDate(line.mid(2).trimmed(), date) ? date.toString(QStringLiteral("MMddyyyy"))
                                                                  : QString();
        }
    return text;
}

// ---- RA ----------------------------------------------------------------------

void TMagW2::BuildRA()
{
    // A new file (or diskette) starts the state's counts afresh.
    RSCount = 0;
    // The totals must start at zero before each file, because BuildRS adds to them for every kept
    // employee record and RT, RV and RF report them. Without this reset, a second file would carry
    // the first one's counts.
    RSStateWagesTotal = RSStateTaxTotal = RSLocalWagesTotal = RSLocalTaxTotal = Currency();
    // The base builds the full federal RA. Every branch below only overwrites column ranges of it,
    // or empties it.
    TMagW2Base::BuildRA();
    if (IsState({"AL", "NC"})) {
        ClearRecord();
    } else if (IsState({"CO"})) {
        PutText(12, Vexa::PadLeftZeros(8, UserID));
        PutText(30, Vexa::PadLeftZeros(6, ResubWFID));
        // Colorado's RA wants zeros, not blanks, in 217-350 and 356-395. The columns between them
        // (351-355) keep the federal content.
        PutZeros(217, 350);
        PutZeros(356, 395);
    } else if (IsState({"CT"})) {
        PutBlanks(12, 19);
        PutBlanks(20, 23);
        PutBlanks(29, 37);
        PutBlanks(499, 512);
    } else if (IsState({"IN"})) {
        // Indiana keeps only columns 1-171 of the submitter record and blanks the rest through the
        // end of the record.
        PutBlanks(172, 512);
    } else if (IsState({"LA"})) {
        PutBlanks(20, 28);
        // Louisiana wants a literal "0" at column 29 and "98" at columns 36-37, with the columns
        // around them blanked.
        PutText(29, QStringLiteral("0"));
        PutBlanks(30, 35);
        PutText(36, QStringLiteral("98"));
        PutBlanks(172, 216);
    } else if (IsState({"MA"})) {
        PutBlanks(12, 28);
        PutBlanks(30, 37);
        PutBlanks(351, 395);
        PutBlanks(499, 512);
    } else if (IsState({"NY"})) {
        PutBlanks(12, 13);
        PutBlanks(14, 216);
        PutBlanks(347, 395);
        PutBlanks(499, 512);
    } else if (IsState({"PA"})) {
        PutBlanks(12, 216);
        PutBlanks(351, 395);
        PutBlanks(499, 512);
    }
}

// ---- RE ----------------------------------------------------------------------

void TMagW2::BuildRE()
{
    // The federal RE is built first. Each state branch then rewrites column ranges; Alabama drops
    // the record entirely.
    TMagW2Base::BuildRE();
    if (IsState({"AL"})) {
        ClearRecord();
    } else if (IsState({"CO"})) {
        // Colorado's establishment number fills columns 27-30, zero-padded to four. The employment
        // code keeps only its last character, or "0" when it is empty.
        PutText(27, Vexa::PadLeftZeros(4, EstablishmentNumber));
        PutText(219, EmploymentCode.isEmpty() ? QStringLiteral("0") : EmploymentCode.right(1));
        PutText(220, QStringLiteral("0"));
    } else if (IsState({"CT"})) {
        PutBlanks(7, 7);
        // The EIN is rewritten at 8-16 after column 7 is blanked, so whatever the base put there
        // is replaced by the bare nine-character EIN.
        PutField(8, EmployerEIN, 9);
        PutBlanks(17, 39);
        PutBlanks(219, 512);
    } else if (IsState({"IN"})) {
        PutBlanks(7, 39);
        PutBlanks(174, 512);
    } else if (IsState({"LA"})) {
        PutBlanks(7, 7);
        PutField(8, EmployerEIN, 9);
        // Louisiana repeats the EIN at 17-25 and then puts "00001" in columns 26-30.
        PutField(17, EmployerEIN, 9);
        PutText(26, QStringLiteral("00001"));
        PutText(219, QStringLiteral("F"));
        PutBlanks(220, 220);
        PutText(221, QStringLiteral("0"));
    } else if (IsState({"MD"})) {
        // One clock value feeds both the date at 497-504 and the time at 505-512.
        const QDateTime now = Now();
        PutText(26, QStringLiteral("0"));
        PutBlanks(27, 30);
        PutBlanks(31, 39);
        PutBlanks(217, 218);
        PutBlanks(219, 219);
        PutBlanks(220, 220);
        // Maryland's eight-digit account comes from LastStateAccount, zero-padded, at 222-229.
        // Everything from 230 to the stamp at 497 is blanked.
        PutText(222, Vexa::PadLeftZeros(8, LastStateAccount));
        PutBlanks(230, 496);
        PutText(497, Today(now));
        PutText(505, TimeNow(now));
    } else if (IsState({"MA"})) {
        PutBlanks(27, 30);
        PutBlanks(174, 218);
        PutBlanks(220, 512);
    } else if (IsState({"MO", "NC"})) {
        PutBlanks(7, 7);
        PutBlanks(17, 39);
        PutBlanks(174, 512);
    } else if (IsState({"NY"})) {
        PutBlanks(3, 7);
        PutBlanks(17, 18);
        PutBlanks(19, 39);
        PutBlanks(97, 118);
        // "4" followed by the tax year is five characters when the year has four digits, filling
        // 174-178. The rest of the record is then blanked.
        PutField(174, QStringLiteral("4") + TaxYear, 5);
        PutBlanks(179, 512);
    } else if (IsState({"PA"})) {
        PutBlanks(7, 7);
        PutBlanks(17, 39);
        PutBlanks(174, 220);
        PutBlanks(221, 504);
        // Pennsylvania's account is space-padded on the right to eight characters and ends at
        // column 512.
        PutText(505, Vexa::PadRightSpaces(8, LastStateAccount));
    }
}

// ---- RW, RO, RU --------------------------------------------------------------

void TMagW2::BuildRW()
{
    TMagW2Base::BuildRW();
    // These states take no employee wage record (RW). Their employees appear only through RS
    // records.
    if (IsState({"AL", "CO", "CT", "DE", "LA", "MD", "MA", "NY", "PA", "RI", "VA"})) {
        ClearRecord();
    } else if (IsState({"NC"})) {
        // Type, SSN, names, wages and federal tax stay.
        PutBlanks(62, 187);
        // North Carolina keeps columns 1-61 and the federal amounts in 188-209; everything else in
        // the record is blanked.
        PutBlanks(210, 512);
    } else if (IsState({"WV"})) {
        // West Virginia keeps more of the record than North Carolina (columns 1-142 as well as
        // 188-209).
        PutBlanks(143, 187);
        PutBlanks(210, 512);
    }
}

namespace {
// The states whose files carry neither RO nor RU records.
constexpr std::initializer_list<const char*> kNoOptionalRecords = {
    "AL", "AR", "CO", "CT", "DE", "LA", "MD", "MA", "ME", "MS", "NY", "NC", "PA", "RI", "SC", "VA", "WV", "WI"};
}  // namespace

// RO and RU share one state list, so a state added to kNoOptionalRecords drops both records
// together.
void TMagW2::BuildRO()
{
    TMagW2Base::BuildRO();
    if (IsState(kNoOptionalRecords))
        ClearRecord();
}

void TMagW2::BuildRU()
{
    TMagW2Base::BuildRU();
    if (IsState(kNoOptionalRecords))
        ClearRecord();
}

// ---- RS ----------------------------------------------------------------------

void TMagW2::BuildRS()
{
    // The Ohio locality name must be in TaxingEntityCode before the base builds the RS, because
    // that is where the base reads it from. It is space-padded to five characters.
    if (IsState({"OH"}))
        TaxingEntityCode = Vexa::PadRightSpaces(5, OtherStateData);  // the locality's name
    TMagW2Base::BuildRS();

    // A record with all four amounts zero is dropped before it is counted, so RSCount and the
    // totals cover only records that are written.
    if (StateTaxableWages.IsZero() && StateIncomeTaxWithheld.IsZero() && LocalTaxableWages.IsZero() &&
        LocalIncomeTaxWithheld.IsZero()) {
        ClearRecord();
        return;
    }
    // Only Indiana and Ohio files carry RS records of local amounts alone.
    if (!StateCode.isEmpty() && !IsState({"IN", "OH"}) && StateTaxableWages.IsZero() &&
        StateIncomeTaxWithheld.IsZero()) {
        ClearRecord();
        return;
    }
    // The count and totals are taken after both drop checks but before the state edits below. The
    // RT, RV and RF builders later read these sums.
    ++RSCount;
    RSStateWagesTotal += StateTaxableWages;
    RSStateTaxTotal += StateIncomeTaxWithheld;
    RSLocalWagesTotal += LocalTaxableWages;
    RSLocalTaxTotal += LocalIncomeTaxWithheld;

    const QString& account = StateEmployerAccountNumber;
    if (IsState({"AL"})) {
        PutBlanks(3, 9);
        PutBlanks(69, 247);
        // Alabama's account is zero-padded to ten digits at 248-257, with the EIN after it at
        // 258-266.
        PutText(248, Vexa::PadLeftZeros(10, account));
        PutField(258, EmployerEIN, 9);
        PutBlanks(267, 273);
        // The third entry of RWAmounts goes into columns 298-307 of the Alabama state record.
        PutAmount(298, 10, RWAmounts[2]);
        PutBlanks(308, 337);
        PutZeros(338, 348);
        PutBlanks(349, 392);
        PutField(393, TaxYear, 4);
        PutBlanks(397, 512);
    } else if (IsState({"AR"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 273);
        PutBlanks(298, 337);
        PutField(338, EmployerEIN, 9);
        // Arkansas puts the account, up to 20 characters, at 413-432.
        PutField(413, account, 20);
    } else if (IsState({"AZ"})) {
        PutBlanks(5, 9);
        PutField(139, EmployeeStateNumeric, 2);
        PutBlanks(150, 202);
        PutAmount(203, 11, StateTaxableWages);
        PutAmount(214, 11, StateIncomeTaxWithheld);
        PutBlanks(225, 247);
        // A short account of at most seven characters gets "000" at 255-257. A longer one keeps
        // what the base wrote there, and everything from 258 onward is blanked either way.
        if (account.size() <= 7)
            PutText(255, QStringLiteral("000"));
        PutBlanks(258, 512);
    } else if (IsState({"CO"})) {
        PutZeros(5, 9);
        PutZeros(195, 242);
        // Colorado's withholding is rounded to whole dollars, with halves going away from zero,
        // before it is written at 287-297.
        PutAmount(287, 11, StateIncomeTaxWithheld.RoundDollarsHalfAway());
        PutZeros(298, 308);
        PutZeros(331, 487);
    } else if (IsState({"CT", "DE"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 247);
        PutBlanks(298, 512);
    } else if (IsState({"GA"})) {
        PutBlanks(195, 273);
        // "12/31/" plus a four-digit tax year makes ten characters, filling 298-307.
        PutField(298, QStringLiteral("12/31/") + TaxYear, 10);
        PutBlanks(309, 319);
        PutBlanks(320, 330);
        // Georgia takes at most the first nine characters of the account and right-aligns them in
        // nine columns at 331-339, padding on the left with spaces.
        PutText(331, Vexa::PadLeftSpaces(9, Vexa::LeftStr(account, 9)));
        PutText(340, Vexa::PadRightSpaces(57, EmployerName));
        PutText(397, Vexa::PadRightSpaces(22, EmployerLocationAddress));
        PutText(419, Vexa::PadRightSpaces(22, EmployerDeliveryAddress));
        PutText(441, Vexa::PadRightSpaces(22, EmployerCity));
        PutField(463, EmployerState, 2);
        PutField(465, EmployerZip, 5);
        PutField(470, EmployerZipExt, 4);
        PutField(474, EmployerEIN, 9);
        PutBlanks(483, 487);
        PutBlanks(488, 512);
    } else if (IsState({"ID"})) {
        PutBlanks(5, 9);
        PutBlanks(150, 247);
        // Idaho's account is zero-padded to 20 digits at 248-267.
        PutText(248, Vexa::PadLeftZeros(20, account));
        PutBlanks(268, 273);
        PutBlanks(298, 512);
    } else if (IsState({"IL"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 247);
    } else if (IsState({"IN"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 202);
        PutBlanks(225, 273);
        PutBlanks(298, 305);
        // The last two characters of OtherStateData become the tax type code, both in the member
        // and in columns 306-307.
        TaxTypeCode = Vexa::RightStr(OtherStateData, 2);
        PutText(306, Vexa::PadRightSpaces(2, TaxTypeCode));
        // The trimmed account is split into its first ten characters (331-340) and its last three
        // (341-343). For example, "1234567890123" gives "1234567890" and "123". A shorter account
        // yields overlapping pieces.
        const QString trimmed = account.trimmed();
        PutField(331, Vexa::LeftStr(trimmed, 10), 10);
        PutField(341, Vexa::RightStr(trimmed, 3), 3);
        PutBlanks(344, 512);
    } else if (IsState({"KS"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 247);
        PutBlanks(308, 308);
        // Kansas reads the box 14 line labelled KPER and writes its amount at 338-348.
        PutAmount(338, 11, Box14Amount(QStringLiteral("KPER")));
        PutBlanks(349, 512);
    } else if (IsState({"KY"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 247);
        PutText(248, Vexa::PadLeftZeros(20, account));
        // Kentucky zero-pads OtherStateData to ten at 298, and the control number to seven at 331.
        // The four box 14 amounts follow, eleven columns each, from 338 through 381.
        PutText(298, Vexa::PadLeftZeros(10, OtherStateData));
        PutText(331, Vexa::PadLeftZeros(7, StateControlNumber));
        PutAmount(338, 11, Box14Amount(QStringLiteral("KRED")));
        PutAmount(349, 11, Box14Amount(QStringLiteral("KJDA")));
        PutAmount(360, 11, Box14Amount(QStringLiteral("KIRA")));
        PutAmount(371, 11, Box14Amount(QStringLiteral("KIDA")));
        PutBlanks(382, 512);
    } else if (IsState({"LA"})) {
        PutBlanks(5, 9);
        PutBlanks(193, 196);
        // Louisiana zero-fills 203-223 rather than blanking it.
        PutZeros(203, 223);
        PutBlanks(224, 247);
        PutBlanks(298, 512);
    } else if (IsState({"ME"})) {
        PutBlanks(5, 9);
        PutBlanks(146, 192);
        PutBlanks(195, 247);
        PutAmount(298, 10, Box14Amount(QStringLiteral("MPER")));
        PutBlanks(308, 512);
    } else if (IsState({"MD"})) {
        const QDateTime now = Now();
        // The agent's EIN replaces the employer's at 328-336 only when AgentIndicator is exactly
        // "1", "2" or "3".
        const bool agent = AgentIndicator == QLatin1String("1") || AgentIndicator == QLatin1String("2") ||
                           AgentIndicator == QLatin1String("3");
        PutBlanks(3, 9);
        PutBlanks(69, 72);
        PutBlanks(150, 273);
        // Maryland reports state and local withholding as one sum.
        PutAmount(287, 11, StateIncomeTaxWithheld + LocalIncomeTaxWithheld);
        PutZeros(298, 307);
        PutBlanks(308, 327);
        PutField(328, agent ? AgentEIN : EmployerEIN, 9);
        PutBlanks(337, 337);
        PutField(338, account, 8);
        PutAmount(346, 11, RWAmounts[1]);
        PutAmount(357, 11, RWAmounts[2]);
        // Only the whole dollars of the WHAL amount are kept, zero-padded to two digits. For
        // example, 7.90 becomes "07".
        PutText(368, Vexa::PadLeftZeros(2, QString::number(Box14Amount(QStringLiteral("WHAL")).TruncatedDollars())));
        PutBlanks(370, 496);
        PutText(497, Today(now));
        PutText(505, TimeNow(now));
    } else if (IsState({"MA"})) {
        PutBlanks(5, 9);
        PutBlanks(150, 273);
        PutBlanks(298, 512);
    } else if (IsState({"MI"})) {
        PutBlanks(5, 9);
        PutBlanks(69, 72);
        PutBlanks(150, 247);
        PutBlanks(268, 275);
    } else if (IsState({"MN", "UT", "VA", "WI"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 247);
        PutBlanks(298, 512);
    } else if (IsState({"MO", "NC"})) {
        PutBlanks(5, 9);
        PutBlanks(69, 247);
        PutBlanks(268, 275);
        PutBlanks(298, 512);
    } else if (IsState({"MT"})) {
        PutBlanks(5, 9);
        PutField(197, QStringLiteral("12") + TaxYear, 6);
    } else if (IsState({"NE"})) {
        // A leading "21-" is stripped before padding. For example, "21-12345" becomes "12345" and
        // then a 20-digit zero-padded number.
        const QString digits = account.startsWith(QLatin1String("21-")) ? account.mid(3) : account;
        PutBlanks(5, 9);
        PutBlanks(155, 247);
        PutText(248, Vexa::PadLeftZeros(20, digits));
        PutBlanks(298, 512);
    } else if (IsState({"NJ"})) {
        const QString plan = Box14PlanNumber();
        // "P" at 299 marks a family-leave plan whenever FLIPlanNumber is not blank after trimming.
        // The box 14 "PP#" plan gets its own "P" at 338.
        const bool fli = !FLIPlanNumber.trimmed().isEmpty();
        PutBlanks(5, 9);
        PutBlanks(195, 247);
        PutBlanks(260, 275);
        PutBlanks(298, 298);
        PutText(299, fli ? QStringLiteral("P") : QStringLiteral(" "));
        PutText(300, Vexa::PadRightSpaces(14, FLIPlanNumber));
        PutAmount(314, 5, FLIWithheld);
        PutBlanks(319, 337);
        PutText(338, plan.isEmpty() ? QStringLiteral(" ") : QStringLiteral("P"));
        PutText(339, Vexa::PadRightSpaces(14, plan));
        PutAmount(353, 5, Box14Amount(QStringLiteral("UI/HC/WF")));
        PutAmount(358, 5, Box14Amount(QStringLiteral("DI")));
        PutText(363, RetirementPlan ? QStringLiteral("P") : QStringLiteral(" "));
        // "D" at 364 and the amount at 365-373 come from the eleventh entry of RWAmounts. The
        // indicator is a space when that amount is zero.
        PutText(364, RWAmounts[10].IsZero() ? QStringLiteral(" ") : QStringLiteral("D"));
        PutAmount(365, 9, RWAmounts[10]);
        PutBlanks(374, 512);
    } else if (IsState({"NY"})) {
        PutBlanks(5, 9);
        PutBlanks(73, 202);
        // The New York unemployment wages come from the box 14 line labelled SUIWG. A literal "W"
        // then goes at 243.
        PutAmount(203, 11, Box14Amount(QStringLiteral("SUIWG")));
        PutBlanks(214, 242);
        PutText(243, QStringLiteral("W"));
        PutBlanks(244, 275);
        PutAmount(287, 11, StateIncomeTaxWithheld + LocalIncomeTaxWithheld);
        PutBlanks(298, 512);
    } else if (IsState({"OH"})) {
        PutBlanks(195, 196);
        // Ohio puts the second entry of RWAmounts at 298-307 and the first seven characters of
        // OtherStateData at 331-337.
        PutAmount(298, 10, RWAmounts[1]);
        PutField(331, OtherStateData, 7);
        PutBlanks(338, 412);
        PutBlanks(413, 487);
        PutBlanks(488, 512);
    } else if (IsState({"OR"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 226);
        // The two Oregon dates come from box 14 lines with the prefixes DE and DS. Each is empty
        // when missing or unparsable.
        PutField(227, Box14Date(QStringLiteral("DE")), 8);
        PutField(235, Box14Date(QStringLiteral("DS")), 8);
        PutBlanks(243, 247);
        PutText(248, Vexa::PadLeftZeros(20, account));
        PutBlanks(298, 512);
    } else if (IsState({"PA"})) {
        PutBlanks(5, 9);
        PutBlanks(150, 267);
        PutBlanks(268, 273);
        PutBlanks(274, 275);
        PutBlanks(298, 487);
        PutBlanks(488, 512);
    } else if (IsState({"SC"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 196);
        PutBlanks(298, 307);
        PutBlanks(309, 512);
    } else if (IsState({"VT"})) {
        PutBlanks(5, 9);
        PutBlanks(195, 247);
        PutBlanks(308, 308);
        PutBlanks(331, 512);
    } else if (IsState({"WV"})) {
        PutBlanks(5, 9);
        PutBlanks(69, 247);
        PutBlanks(298, 512);
    }
}

// ---- RT ----------------------------------------------------------------------

void TMagW2::BuildRT()
{
    TMagW2Base::BuildRT();
    if (IsState({"AL", "CO", "DE", "LA", "MD", "ME", "NC", "VA", "WV", "WI"})) {
        ClearRecord();
    } else if (IsState({"CT", "MA"})) {
        // Connecticut and Massachusetts replace the federal totals with the RS count (7 digits)
        // and the state wage and tax sums gathered in BuildRS.
        PutNumber(3, 7, RSCount);
        PutAmount(10, 15, RSStateWagesTotal);
        PutAmount(25, 15, RSStateTaxTotal);
        PutBlanks(40, 512);
    } else if (IsState({"NY"})) {
        // New York's employer totals are an "RU" record with the RS count.
        PutText(1, QStringLiteral("RU"));
        // The count fills 3-9, and everything after it is blanked.
        PutNumber(3, 7, RSCount);
        PutBlanks(10, 512);
    } else if (IsState({"PA"})) {
        // The front of the record is blanked in two ranges; the count and the two sums then sit at
        // 476-512.
        PutBlanks(3, 339);
        PutBlanks(340, 475);
        PutNumber(476, 7, RSCount);
        PutAmount(483, 15, RSStateWagesTotal);
        PutAmount(498, 15, RSStateTaxTotal);
    } else if (IsState({"RI"})) {
        // 10-39 and 55-99 keep the federal totals.
        PutNumber(3, 7, RSCount);
        // The state wage and tax sums go into gaps between the kept federal totals, at 40-54 and
        // 100-114.
        PutAmount(40, 15, RSStateWagesTotal);
        PutAmount(100, 15, RSStateTaxTotal);
        PutBlanks(115, 512);
    }
}

// ---- RV ----------------------------------------------------------------------

void TMagW2::BuildRV()
{
    TMagW2Base::BuildRV();
    // The RV record carries the same count and state sums for these three states.
    if (IsState({"IL", "NE", "OR"})) {
        PutNumber(3, 7, RSCount);
        PutAmount(10, 15, RSStateWagesTotal);
        PutAmount(25, 15, RSStateTaxTotal);
        PutBlanks(40, 512);
    } else if (IsState({"IN"})) {
        // Indiana's RV uses the numeric state code, a 13-digit count, and the state and local tax
        // sums. Indiana has no wage total.
        PutField(3, StateNumericCode, 2);
        PutNumber(5, 13, RSCount);
        PutAmount(18, 13, RSStateTaxTotal);
        PutAmount(31, 13, RSLocalTaxTotal);
        PutBlanks(44, 512);
    } else if (IsState({"MD"})) {
        BuildMarylandRV();
    } else if (IsState({"ID"})) {
        BuildIdahoRV();
    }
}

void TMagW2::BuildMarylandRV()
{
    // The Maryland dialog is one shared instance. It is prefilled from this file's totals, and the
    // operator may change the values before accepting.
    Tmw508& dialog = Tmw508::Shared(nullptr);
    dialog.SetYear(TaxYear);
    dialog.SetEIN(EmployerEIN);
    dialog.SetCentralRegNumber(LastStateAccount);
    dialog.SetW2Count(RSCount);
    dialog.SetGrossPayroll(RSStateWagesTotal);
    dialog.SetStateLocalWithholding(RSStateTaxTotal + RSLocalTaxTotal);
    dialog.mw508RepName->setText(ClientText("Contact"));
    // Dashes are removed from the telephone, so a dashed ten-digit number becomes ten digits to
    // fit columns 320-329.
    dialog.mw508RepTelephone->setText(ClientText("Telephone").remove(QLatin1Char('-')));
    // Cancelling raises an error, so the RV is never built and the operator is told, by file name
    // alone, not to submit the file.
    if (ui::RunModal(&dialog) != QDialog::Accepted)
        Vexa::RaiseError(QStringLiteral("Maryland reporting has been canceled at operator's request!\r\n"
                                        "Do NOT submit file ") +
                         QFileInfo(FileName()).fileName() + QStringLiteral(" to Maryland's Dept. of Revenue"));

    const QDateTime now = Now();
    // The record is blanked and then built from scratch, so nothing from the base RV survives.
    BlankRecord();
    PutText(1, QStringLiteral("RV"));
    PutField(3, StateNumericCode, 2);
    PutText(5, QStringLiteral("MW508"));
    // The fields are read back from the dialog rather than from the members, so the operator's
    // edits are what the record carries.
    PutField(10, dialog.Year(), 4);
    PutField(14, dialog.EIN(), 9);
    PutText(23, Vexa::PadLeftZeros(8, dialog.CentralRegNumber()));
    PutText(31, Vexa::PadRightSpaces(57, EmployerName));
    PutText(88, Vexa::PadRightSpaces(22, EmployerDeliveryAddress));
    PutText(110, Vexa::PadRightSpaces(22, EmployerCity));
    PutField(132, EmployerState, 2);
    PutField(134, EmployerZip, 5);
    PutText(139, Vexa::PadLeftZeros(4, EmployerZipExt));
    PutNumber(143, 6, dialog.W2Count());
    PutAmount(149, 12, dialog.WithholdingReported());
    PutAmount(161, 12, dialog.StateLocalWithholding());
    PutAmount(173, 12, dialog.TaxPaid());
    PutAmount(185, 12, dialog.TaxExemptCredit());
    PutAmount(197, 12, dialog.AmountDue());
    PutAmount(209, 12, dialog.Overpayment());
    PutAmount(221, 12, dialog.Credit());
    PutAmount(233, 12, dialog.Refund());
    PutAmount(245, 12, dialog.GrossPayroll());
    PutZeros(257, 268);
    PutText(269, Vexa::PadRightSpaces(28, dialog.RepName()));
    PutText(297, Vexa::PadRightSpaces(15, dialog.RepTitle()));
    PutField(312, dialog.ReportDate().toString(QStringLiteral("yyyyMMdd")), 8);
    PutField(320, dialog.RepTelephone(), 10);
    // Only an exact "Y" writes Y. Any other answer, including an empty one, writes N.
    PutText(330, dialog.CompleteFiling() == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N"));
    PutText(497, Today(now));
    PutText(505, TimeNow(now));
}

void TMagW2::BuildIdahoRV()
{
    // The account is zero-padded to nine once. That same text is shown in the dialog and written
    // at 16-24.
    const QString account = Vexa::PadLeftZeros(9, LastStateAccount);
    TIDW2& dialog = TIDW2::Shared(nullptr);
    dialog.SetYear(TaxYear);
    dialog.SetEIN(EmployerEIN);
    dialog.SetAccountNumber(account);
    dialog.SetW2Count(RSCount);
    dialog.SetWages(RSStateWagesTotal);
    dialog.SetWithheld(RSStateTaxTotal);
    // A cancel here aborts in the same way as in Maryland, but the message quotes the full
    // FileName() rather than only its file name.
    if (ui::RunModal(&dialog) != QDialog::Accepted)
        Vexa::RaiseError(QStringLiteral("Idaho reporting has been canceled at operator's request!\r\n"
                                        "Do NOT submit file ") +
                         FileName() + QStringLiteral(" to Idaho's Dept. of Revenue"));

    BlankRecord();
    PutText(1, QStringLiteral("RV"));
    PutField(3, EmployerEIN, 9);
    // The four-character name control is derived by the dialog from the employer name.
    PutField(12, dialog.NameControl(EmployerName), 4);
    PutText(16, account);
    PutField(25, dialog.FilingCycleCode(), 1);
    PutField(26, QStringLiteral("12") + TaxYear, 6);
    PutField(32, dialog.WagesText(), 11);
    PutField(43, dialog.WithheldText(), 11);
    PutField(54, dialog.TotalPaymentsText(), 11);
    PutField(65, dialog.SplitPaymentsText(), 11);
    PutField(76, dialog.CalendarYearPaymentsText(), 11);
    PutField(87, dialog.RemainingTaxDueText(), 11);
    PutField(98, dialog.RemainingTaxDueSign(), 1);
    PutField(99, dialog.PenaltyOnTaxDueText(), 11);
    PutField(110, dialog.InterestOnTaxDueText(), 11);
    PutField(121, dialog.TotalAmountDueText(), 11);
    PutField(132, dialog.TotalAmountDueSign(), 1);
    // The RS count is written twice: at 133-139 and again at 148-154, after zeros at 140-146 and a
    // "0" at 147.
    PutNumber(133, 7, RSCount);
    PutZeros(140, 146);
    PutText(147, QStringLiteral("0"));
    PutNumber(148, 7, RSCount);
    PutField(155, dialog.PenaltyForLateFilingText(), 11);
    PutField(166, dialog.TotalDueText(), 11);
    PutField(177, dialog.TotalDueSign(), 1);
}

// ---- RF ----------------------------------------------------------------------

void TMagW2::BuildRF()
{
    // A state file without a single state record is not a file the state can take.
    if (!StateCode.isEmpty() && RSCount == 0)
        Vexa::RaiseError(QStringLiteral("There are no \"") + StateCode + QStringLiteral("\" records to report"));
    // The check above runs before the base builds anything, so a state file with no kept RS record
    // stops with an error instead of writing a trailer.
    TMagW2Base::BuildRF();
    // These states end their files without an RF record.
    if (IsState({"AL", "LA", "MD", "NC", "WV"})) {
        ClearRecord();
    } else if (IsState({"AZ", "NY"})) {
        PutBlanks(3, 512);
    } else if (IsState({"CO", "IN", "MA", "RI"})) {
        PutBlanks(3, 7);
        // The count is nine digits wide at 8-16, and all other columns after 2 are blanked.
        PutNumber(8, 9, RSCount);
        PutBlanks(17, 512);
    } else if (IsState({"CT"})) {
        PutNumber(3, 9, RSCount);
        // Connecticut's final record holds the count and both state sums, sixteen digits each.
        PutAmount(12, 16, RSStateWagesTotal);
        PutAmount(28, 16, RSStateTaxTotal);
        PutBlanks(44, 512);
    } else if (IsState({"PA"})) {
        PutBlanks(3, 7);
        PutBlanks(8, 475);
        PutNumber(476, 7, RSCount);
        PutAmount(483, 15, RSStateWagesTotal);
        PutAmount(498, 15, RSStateTaxTotal);
    }
}

// After the base hook runs, the record is emptied, so whatever the hook left in it is not written
// to the file.
void TMagW2::EndOfFileHook()
{
    TMagW2Base::EndOfFileHook();
    ClearRecord();
}

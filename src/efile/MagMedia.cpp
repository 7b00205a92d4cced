/*
 * Holds each form's tail of the payee record and a factory that picks a writer by its
 * type-of-return code. Each constructor sets TypeOfReturn and, for some forms, SignedAmounts or
 * OregonAmount, which TMagBase reads when it writes amounts. Each BuildBRecord first calls
 * TMagBase::BuildBRecord for the columns every form shares. It then writes its own columns into
 * the same Record through the TMagTail helpers or PutField and PutDate. CreateWriter maps a code
 * found in a payer record back to the class whose constructor sets that code.
 */
#include "efile/MagMedia.h"

#include "foundation/Vexa.h"

#include <cmath>
#include <utility>

namespace {

// The special data entries (663-722) that every form but the 1099-LTC carries.
constexpr int kSpecialDataColumn = 663;
// 663 plus 60 ends at column 722, so the special data stops just before the state tax field at
// 723.
constexpr int kSpecialDataWidth = 60;

// Shares are reported in whole shares; a half share counts as a whole one.
qint64 WholeShares(double shares) { return static_cast<qint64>(std::floor(shares + 0.5)); }

}  // namespace

// ---- the shared pieces -------------------------------------------------------

void TMagTail::PutFlag(int column, bool set, const QString& value)
{
    // An unset flag writes nothing. When two flags share a column (1099-B's 546, 1099-LTC's 688,
    // 1099-Q's 548), only a set one lands there. If both are set, the later call overwrites the
    // earlier one.
    if (set)
        PutField(column, value, 1);
}

void TMagTail::PutStateAndLocalTax()
{
    // Each field is 12 digits of whole cents: 723-734 and 735-746. That leaves 747-748 for
    // PutCFSFCode. An amount too long for its field ends the run through PutAmount's error.
    PutAmount(kStateTaxField.first, kStateTaxField.width, StateTaxWithheld);
    PutAmount(kLocalTaxField.first, kLocalTaxField.width, LocalTaxWithheld);
}

void TMagTail::PutCFSFCode()
{
    // Zero means no code and leaves the columns as they are. Code 7 is written as "07".
    if (CFSFStateCode > 0)
        PutNumber(747, 2, CFSFStateCode);
}

void TMagTail::PutRightJustified(int column, int width, const QString& text)
{
    // The text is padded before PutField upper-cases it and cuts it to width, so a short value
    // sits against the field's right edge.
    PutField(column, Vexa::PadLeftSpaces(width, text), width);
}

void TMagTail::PutCount(int column, int width, qint64 value)
{
    const QString digits = QString::number(value);
    // Keeping the last digits would file another number without a word.
    if (value < 0 || digits.size() > width)
        Vexa::RaiseFmtError(QStringLiteral("The number %s of %s (TIN %s) does not fit its field of %d digits"),
                            {digits, PayeeName, PayeeTIN, width});
    // Reached only for 0 up to the width's largest value, for example 99999999 for 8 digits.
    // PutNumber's keeping of the last digits therefore never applies here.
    PutNumber(column, width, value);
}

// ---- the forms -----------------------------------------------------------------

TMag1098::TMag1098() { TypeOfReturn = QStringLiteral("3"); }

void TMag1098::BuildBRecord()
{
    // The shared columns are written first; every tail below places its fields into the same
    // Record afterwards.
    TMagBase::BuildBRecord();
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag1098C::TMag1098C() { TypeOfReturn = QStringLiteral("X"); }

void TMag1098C::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(546, TransactionIndicator);
    PutFlag(547, TransferAfterImprovements);
    PutFlag(548, TransferBelowFairMarketValue);
    PutField(549, VehicleYear, 4);
    PutField(553, VehicleMake, 13);
    PutField(566, VehicleModel, 22);
    PutField(588, VehicleIdentification, 25);
    PutField(613, VehicleDescription, 39);
    PutDate(652, DateOfContribution);
    // Unlike a flag, this column is always written: "1" when goods or services were provided and
    // "2" otherwise.
    PutField(660, GoodsOrServicesProvided ? QStringLiteral("1") : QStringLiteral("2"), 1);
    PutFlag(661, IntangibleReligiousBenefits);
    PutFlag(662, DeductionAtMost500);
    // This form puts its sale date at 723, where other forms keep state tax, so it writes no state
    // or local tax.
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutDate(723, DateOfSale);
    // 731 plus 16 ends at 746.
    PutField(731, GoodsAndServices, 16);
}

TMag1098E::TMag1098E() { TypeOfReturn = QStringLiteral("2"); }

void TMag1098E::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(547, OriginationFeesIndicator);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag1098T::TMag1098T() { TypeOfReturn = QStringLiteral("8"); }

void TMag1098T::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(547, HalfTimeStudent);
    PutFlag(548, GraduateStudent);
    PutFlag(549, AcademicPeriodIndicator);
    PutFlag(550, ReportingMethodChanged);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag1099A::TMag1099A() { TypeOfReturn = QStringLiteral("4"); }

void TMag1099A::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(kPersonalLiability.first, PersonalLiability);
    PutDate(kAcquisitionDate.first, AcquisitionDate);
    PutField(kPropertyDescription.first, PropertyDescription, kPropertyDescription.width);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag1099B::TMag1099B()
{
    TypeOfReturn = QStringLiteral("B");
    // With this set, TMagBase keeps the signs of this form's amounts instead of filing them
    // unsigned.
    SignedAmounts = true;
}

void TMag1099B::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(544, SecondTINNotice, QStringLiteral("2"));
    // Column 545 is written only for a noncovered security: "2" when basis was reported, "1" when
    // not. A covered one leaves it untouched.
    if (NoncoveredSecurity)
        PutField(545, BasisReported ? QStringLiteral("2") : QStringLiteral("1"), 1);
    PutFlag(546, ShortTerm);
    PutFlag(546, LongTerm, QStringLiteral("2"));
    PutFlag(547, GrossProceeds);
    PutFlag(547, GrossProceedsLessCommissions, QStringLiteral("2"));
    PutDate(548, DateSold);
    // The CUSIP occupies 556-568, right-justified.
    PutRightJustified(556, 13, CUSIP);
    PutField(569, PropertyDescription, 39);
    PutDate(608, DateAcquired);
    PutFlag(616, LossNotAllowed);
    PutField(617, Form8949CheckBox, 1);
    PutField(618, Box1fCode, 1);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
    PutCFSFCode();
}

TMag1099C::TMag1099C() { TypeOfReturn = QStringLiteral("5"); }

void TMag1099C::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutField(547, IdentifiableEventCode, 1);
    PutDate(548, DateOfEvent);
    PutField(556, DebtDescription, 39);
    PutFlag(595, PersonalLiability);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag1099CAP::TMag1099CAP() { TypeOfReturn = QStringLiteral("P"); }

void TMag1099CAP::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutDate(548, DateOfExchange);
    // NumberOfShares is an int, so no rounding happens. A negative count or one of more than 8
    // digits ends the run.
    PutCount(608, 8, NumberOfShares);
    PutField(616, ClassesOfStock, 10);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag1099DIV::TMag1099DIV() { TypeOfReturn = QStringLiteral("1"); }

void TMag1099DIV::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(544, SecondTINNotice, QStringLiteral("2"));
    PutField(547, ForeignCountry, 40);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
    PutCFSFCode();
}

TMag1099G::TMag1099G() { TypeOfReturn = QStringLiteral("F"); }

void TMag1099G::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(547, TradeOrBusinessIncome);
    PutField(548, TaxYearOfRefund, 4);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
    PutCFSFCode();
}

TMag1099INT::TMag1099INT() { TypeOfReturn = QStringLiteral("6"); }

void TMag1099INT::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(544, SecondTINNotice, QStringLiteral("2"));
    PutField(547, ForeignCountry, 40);
    PutRightJustified(587, 13, CUSIP);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
    PutCFSFCode();
}

// "MC" is the only two-character code in the table. CreateWriter compares whole strings, so "M"
// gives the 1099-SA writer, not this one.
TMag1099K::TMag1099K() { TypeOfReturn = QStringLiteral("MC"); }

void TMag1099K::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(544, SecondTINNotice, QStringLiteral("2"));
    PutField(547, FilerTypeIndicator, 1);
    PutField(548, PaymentIndicator, 1);
    // 13 digits in 549-561; a negative or longer count ends the run rather than being cut.
    PutCount(549, 13, NumberOfTransactions);
    PutField(565, PSENameAndPhone, 40);
    PutField(605, Vexa::PadLeftZeros(4, MerchantCategoryCode), 4);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
    PutCFSFCode();
}

TMag1099LTC::TMag1099LTC() { TypeOfReturn = QStringLiteral("T"); }

void TMag1099LTC::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(547, PerDiem);
    PutFlag(547, Reimbursed, QStringLiteral("2"));
    PutField(548, InsuredSSN, 9);
    PutField(557, InsuredName, 40);
    PutField(597, InsuredAddress, 40);
    // The foreign line spans 637-687, the same columns as city (637-676), state (677-678) and ZIP
    // (679-687). Only one of the two layouts is written.
    if (InsuredForeign) {
        PutField(637, InsuredForeignAddress, 51);
    } else {
        PutField(637, InsuredCity, 40);
        PutField(677, InsuredState, 2);
        PutField(679, InsuredZip, 9);
    }
    PutFlag(688, ChronicallyIll);
    PutFlag(688, TerminallyIll, QStringLiteral("2"));
    PutDate(689, DateCertified);
    PutFlag(697, QualifiedContract);
    // No special data here, because the insured's fields already occupy 663-722.
    PutStateAndLocalTax();
}

TMag1099MISC::TMag1099MISC()
{
    TypeOfReturn = QStringLiteral("A");
    // TMagBase reads this so that Oregon's special data carries the amount.
    OregonAmount = true;
}

void TMag1099MISC::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(544, SecondTINNotice, QStringLiteral("2"));
    PutFlag(547, DirectSales);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
    PutCFSFCode();
}

TMag1099OID::TMag1099OID() { TypeOfReturn = QStringLiteral("D"); }

void TMag1099OID::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(544, SecondTINNotice, QStringLiteral("2"));
    PutField(547, Description, 39);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
    PutCFSFCode();
}

TMag1099PATR::TMag1099PATR() { TypeOfReturn = QStringLiteral("7"); }

void TMag1099PATR::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(544, SecondTINNotice, QStringLiteral("2"));
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
    PutCFSFCode();
}

TMag1099SA::TMag1099SA() { TypeOfReturn = QStringLiteral("M"); }

void TMag1099SA::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutField(kDistributionCode.first, DistributionCode, kDistributionCode.width);
    PutFlag(kMedicareAdvantageMSA.first, MedicareAdvantageMSA);
    PutFlag(kHSA.first, HSA);
    PutFlag(kArcherMSA.first, ArcherMSA);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
}

TMag3921::TMag3921() { TypeOfReturn = QStringLiteral("N"); }

void TMag3921::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutDate(547, DateOptionGranted);
    PutDate(555, DateOptionExercised);
    // Halves round up: 10.5 becomes floor(11.0) = 11 and 10.49 becomes 10. A count below -0.5
    // stays negative and PutCount rejects it.
    PutCount(563, 8, WholeShares(NumberOfShares));
    // The corporation's text runs up to the special data entries.
    PutField(575, OtherThanTransferor, kSpecialDataColumn - 575);
    // 663 minus 575 gives 88 characters, columns 575-662, ending just before the special data.
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag3922::TMag3922() { TypeOfReturn = QStringLiteral("Z"); }

void TMag3922::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutDate(547, DateOptionGranted);
    PutDate(555, DateOptionExercised);
    PutCount(563, 8, WholeShares(NumberOfShares));
    // The transfer date takes 571-578.
    PutDate(571, DateLegalTitleTransferred);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag1099Q::TMag1099Q()
{
    TypeOfReturn = QStringLiteral("Q");
    SignedAmounts = true;
}

void TMag1099Q::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(kTrusteeToTrustee.first, TrusteeToTrustee);
    // The three program flags share column 548. If more than one is set, the last set one wins, so
    // CoverdellESA's "3" overrides the others.
    PutFlag(kProgram.first, PrivateProgram);
    PutFlag(kProgram.first, StateProgram, QStringLiteral("2"));
    PutFlag(kProgram.first, CoverdellESA, QStringLiteral("3"));
    PutFlag(kDesignatedBeneficiary.first, DesignatedBeneficiary);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag1099R::TMag1099R() { TypeOfReturn = QStringLiteral("9"); }

void TMag1099R::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutField(kDistributionCode.first, DistributionCode, kDistributionCode.width);
    PutFlag(kTaxableAmountNotDetermined.first, TaxableAmountNotDetermined);
    PutFlag(kIRASEPSIMPLE.first, IRASEPSIMPLE);
    PutFlag(kTotalDistribution.first, TotalDistribution);
    // Zero, 100 or any value outside 1 to 99 leaves the two columns untouched. A value of 5 is
    // written as "05".
    if (PercentOfTotal >= 1 && PercentOfTotal <= 99)
        PutNumber(kPercentOfTotal.first, kPercentOfTotal.width, PercentOfTotal);
    PutField(kFirstYearOfRoth.first, FirstYearOfRoth, kFirstYearOfRoth.width);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
    PutCFSFCode();
}

TMag1099S::TMag1099S() { TypeOfReturn = QStringLiteral("S"); }

void TMag1099S::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(547, PropertyOrServices);
    PutDate(548, ClosingDate);
    PutField(556, PropertyAddress, 39);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    // The 1099-S writes state and local tax but no combined federal/state code.
    PutStateAndLocalTax();
}

TMag5498::TMag5498() { TypeOfReturn = QStringLiteral("L"); }

void TMag5498::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(kIRA.first, IRA);
    PutFlag(kSEP.first, SEP);
    PutFlag(kSIMPLE.first, SIMPLE);
    PutFlag(kRothIRA.first, RothIRA);
    PutFlag(kRMD.first, RMD);
    PutField(kPostponedYear.first, PostponedYear, kPostponedYear.width);
    PutField(kPostponedCode.first, PostponedCode, kPostponedCode.width);
    PutField(kRepaymentCode.first, RepaymentCode, kRepaymentCode.width);
    PutDate(kRMDDate.first, RMDDate);
    PutField(kSpecifiedAssetCodes.first, SpecifiedAssetCodes, kSpecifiedAssetCodes.width);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    // The 5498 carries a combined federal/state code but no state or local tax.
    PutCFSFCode();
}

TMag5498ESA::TMag5498ESA() { TypeOfReturn = QStringLiteral("V"); }

void TMag5498ESA::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMag5498SA::TMag5498SA() { TypeOfReturn = QStringLiteral("K"); }

void TMag5498SA::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutFlag(kMedicareAdvantageMSA.first, MedicareAdvantageMSA);
    PutFlag(kHSA.first, HSA);
    PutFlag(kArcherMSA.first, ArcherMSA);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
}

TMagW2G::TMagW2G() { TypeOfReturn = QStringLiteral("W"); }

void TMagW2G::BuildBRecord()
{
    TMagBase::BuildBRecord();
    PutField(kTypeOfWager.first, TypeOfWager, kTypeOfWager.width);
    PutDate(kDateWon.first, DateWon);
    // Each pair holds a field and a pointer to its string member, so one loop places the six texts
    // across 556-615 without copying them.
    for (const auto& [field, text] : {std::pair{kTransaction, &Transaction}, std::pair{kRace, &Race},
                                      std::pair{kCashier, &Cashier}, std::pair{kWindow, &Window},
                                      std::pair{kFirstID, &FirstID}, std::pair{kSecondID, &SecondID}})
        PutField(field.first, *text, field.width);
    PutField(kSpecialDataColumn, SpecialData, kSpecialDataWidth);
    PutStateAndLocalTax();
}

// ---- the factory -----------------------------------------------------------------

namespace MagMedia {

namespace {

// Each call builds a new default writer, whose constructor sets the matching TypeOfReturn. The
// caller owns the result.
template <class Writer>
std::unique_ptr<TMagBase> Make() { return std::make_unique<Writer>(); }

using Factory = std::unique_ptr<TMagBase> (*)();

// The type of return each writer sets in its constructor, so that a caller
// holding only the code (a payer record, a form's filing description) gets
// the writer that writes that code.
const std::pair<const char*, Factory> kWriters[] = {
    {"3", Make<TMag1098>},      {"X", Make<TMag1098C>},    {"2", Make<TMag1098E>},     {"8", Make<TMag1098T>},
    {"4", Make<TMag1099A>},     {"B", Make<TMag1099B>},    {"5", Make<TMag1099C>},     {"P", Make<TMag1099CAP>},
    {"1", Make<TMag1099DIV>},   {"F", Make<TMag1099G>},    {"6", Make<TMag1099INT>},   {"MC", Make<TMag1099K>},
    {"T", Make<TMag1099LTC>},   {"A", Make<TMag1099MISC>}, {"D", Make<TMag1099OID>},   {"7", Make<TMag1099PATR>},
    {"M", Make<TMag1099SA>},    {"N", Make<TMag3921>},     {"Z", Make<TMag3922>},      {"Q", Make<TMag1099Q>},
    {"9", Make<TMag1099R>},     {"S", Make<TMag1099S>},    {"L", Make<TMag5498>},      {"V", Make<TMag5498ESA>},
    {"K", Make<TMag5498SA>},    {"W", Make<TMagW2G>},
};

}  // namespace

std::unique_ptr<TMagBase> CreateWriter(const QString& typeOfReturn)
{
    // A linear scan over 26 entries with an exact, case-sensitive compare: "mc" or an empty code
    // matches nothing.
    for (const auto& [code, make] : kWriters)
        if (typeOfReturn == QLatin1String(code))
            return make();
    // The caller must check for nullptr before starting a run.
    return nullptr;
}

}  // namespace MagMedia

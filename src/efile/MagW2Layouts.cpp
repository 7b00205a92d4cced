// The federal EFW2 record layouts and the encoding every record shares.
// Every field is placed with its width from the layout, so a text never runs
// into the field after it; an amount that does not fit its field stops the
// run instead of losing its leading digits.
#include "efile/MagW2Base.h"

#include "efile/EfileValues.h"
#include "efile/FilingText.h"
#include "efile/WageRecord.h"
#include "foundation/Vexa.h"

#include <QStringList>

namespace {

constexpr int kPositions = TMagW2Base::kRecordLength;

QString Indicator(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

QString Digits(QString text)
{
    Vexa::DigitsOnly(text);
    return text;
}

QString SsnOrZeros(const QString& ssn)
{
    return Vexa::TrimText(ssn).isEmpty() ? QStringLiteral("000000000") : ssn;
}

// The address block every record lays out alike from the state's column on:
// state, ZIP and extension for a domestic address, foreign state or province,
// postal code and country for a foreign one; the other group stays blank.
struct Address {
    bool foreign;
    const QString& state;
    const QString& zip;
    const QString& zipExt;
    const QString& foreignState;
    const QString& foreignPostalCode;
    const QString& countryCode;
};

void PutAddress(QString& record, int column, const Address& a)
{
    if (a.foreign) {
        WageRecord::PutText(record, kPositions, column + 16, a.foreignState, 23);
        WageRecord::PutText(record, kPositions, column + 39, a.foreignPostalCode, 15);
        WageRecord::PutText(record, kPositions, column + 54, a.countryCode, 2);
    } else {
        WageRecord::PutText(record, kPositions, column, a.state, 2);
        WageRecord::PutText(record, kPositions, column + 2, a.zip, 5);
        WageRecord::PutText(record, kPositions, column + 7, a.zipExt, 4);
    }
}

// Where each wage amount goes in the employee record and its total in the
// employer totals (indexes of RWAmounts and RTTotals).
struct WageColumn {
    int rw;
    int rt;
    int index;
};
constexpr WageColumn kWageColumns[] = {
    {188, 10, 1},   {199, 25, 2},   {210, 40, 3},   {221, 55, 4},   {232, 70, 5},   {243, 85, 6},
    {254, 100, 7},  {276, 130, 8},  {287, 145, 10}, {298, 160, 11}, {309, 175, 12}, {320, 190, 13},
    {331, 205, 14}, {353, 235, 22}, {364, 250, 17}, {375, 265, 23}, {386, 280, 15}, {408, 310, 9},
    {419, 340, 16}, {430, 355, 18}, {441, 370, 19}, {452, 385, 20}, {463, 295, 21},
};

// Where each optional amount goes in the optional record and its total in the
// optional totals (indexes of ROAmounts and RUTotals); the uncollected taxes
// on tips (2 and 3) share one field, and the Puerto Rico wages (11) fill both
// their own field and the total subject to Puerto Rico tax.
struct OptionalColumn {
    int ro;
    int ru;
    int index;
    int added;  // a second index summed into the field; 0 for none
};
constexpr OptionalColumn kOptionalColumns[] = {
    {12, 10, 1, 0},    {23, 25, 2, 3},    {34, 40, 6, 0},    {45, 55, 7, 0},    {56, 70, 8, 0},
    {67, 85, 4, 0},    {78, 100, 5, 0},   {89, 115, 9, 0},   {111, 145, 10, 0}, {275, 355, 11, 0},
    {286, 370, 12, 0}, {297, 385, 13, 0}, {308, 400, 14, 0}, {319, 415, 11, 0}, {330, 430, 15, 0},
    {341, 445, 16, 0}, {363, 460, 17, 0}, {374, 475, 18, 0},
};

template <size_t N>
Currency Sum(const std::array<Currency, N>& amounts, int index, int added)
{
    return added ? amounts[index] + amounts[added] : amounts[index];
}

}  // namespace

void TMagW2Base::PutField(int column, const QString& text, int width)
{
    WageRecord::PutText(Record, kRecordLength, column, text, width);
}

void TMagW2Base::PutAmount(int column, int width, Currency amount)
{
    if (WageRecord::PutCents(Record, kRecordLength, column, width, amount))
        return;
    // Keeping the last digits would file a wrong amount without a word.
    const int digits = amount.IsNegative() ? width - 1 : width;
    if (Record.startsWith(QLatin1String("RT")) || Record.startsWith(QLatin1String("RU")) ||
        Record.startsWith(QLatin1String("RV")))
        Vexa::RaiseFmtError(QStringLiteral("The total %s of %s (EIN %s) does not fit its field of %d digits"),
                            {amount.ToText2(), EmployerName, EmployerEIN, digits});
    QStringList name;
    for (const QString& part : {EmployeeFirstName, EmployeeMiddleName, EmployeeLastName, EmployeeSuffix}) {
        if (!part.trimmed().isEmpty())
            name << part.trimmed();
    }
    Vexa::RaiseFmtError(QStringLiteral("The amount %s of %s (SSN %s) does not fit its field of %d digits"),
                        {amount.ToText2(), name.join(QLatin1Char(' ')), EmployeeSSN, digits});
}

void TMagW2Base::PutNumber(int column, int width, qint64 number)
{
    WageRecord::PutCount(Record, kRecordLength, column, width, number);
}

void TMagW2Base::PutBlanks(int from, int to) { WageRecord::PutBlanks(Record, kRecordLength, from, to); }

void TMagW2Base::BlankRecord() { FilingText::Blank(Record, kRecordLength + 2); }

void TMagW2Base::BuildRA()
{
    BlankRecord();
    PutField(1, QStringLiteral("RA"), 2);
    PutField(3, SubmitterEIN, 9);
    PutField(12, UserID, 8);
    PutField(20, EfileValues::kSsaVendorCode, 4);
    PutField(29, Indicator(ResubIndicator), 1);
    PutField(30, ResubWFID, 6);
    PutField(36, QStringLiteral("99"), 2);
    PutField(38, CompanyName, 57);
    PutField(95, CompanyLocationAddress, 22);
    PutField(117, CompanyDeliveryAddress, 22);
    PutField(139, CompanyCity, 22);
    PutAddress(Record, 161,
               {CompanyForeign, CompanyState, CompanyZip, CompanyZipExt, CompanyForeignState,
                CompanyForeignPostalCode, CompanyCountryCode});
    PutField(217, SubmitterName, 57);
    PutField(274, SubmitterLocationAddress, 22);
    PutField(296, SubmitterDeliveryAddress, 22);
    PutField(318, SubmitterCity, 22);
    PutAddress(Record, 340,
               {SubmitterForeign, SubmitterState, SubmitterZip, SubmitterZipExt, SubmitterForeignState,
                SubmitterForeignPostalCode, SubmitterCountryCode});
    PutField(396, ContactName, 27);
    PutField(423, ContactPhone, 15);
    PutField(438, ContactPhoneExt, 5);
    PutField(446, ContactEmail, 40);
    PutField(489, ContactFax, 10);
    PutField(500, PreparerCode, 1);
}

void TMagW2Base::BuildRE()
{
    BlankRecord();
    const bool agent = AgentIndicator == QLatin1String("1") || AgentIndicator == QLatin1String("2") ||
                       AgentIndicator == QLatin1String("3");
    PutField(1, QStringLiteral("RE"), 2);
    PutField(3, TaxYear, 4);
    if (agent)
        PutField(7, AgentIndicator, 1);
    PutField(8, agent ? AgentEIN : EmployerEIN, 9);
    if (AgentIndicator == QLatin1String("1"))
        PutField(17, AgentForEIN, 9);
    PutField(26, Indicator(TerminatingBusiness), 1);
    PutField(27, EstablishmentNumber, 4);
    PutField(31, OtherEIN, 9);
    PutField(40, EmployerName, 57);
    PutField(97, EmployerLocationAddress, 22);
    PutField(119, EmployerDeliveryAddress, 22);
    PutField(141, EmployerCity, 22);
    PutAddress(Record, 163,
               {EmployerForeign, EmployerState, EmployerZip, EmployerZipExt, EmployerForeignState,
                EmployerForeignPostalCode, EmployerCountryCode});
    if (TaxJurisdictionCode != QLatin1String("P"))
        PutField(174, KindOfEmployer, 1);
    PutField(219, EmploymentCode, 1);
    if (TaxJurisdictionCode != QLatin1String("?"))
        PutField(220, TaxJurisdictionCode, 1);
    PutField(221, Indicator(EmployerThirdPartySickPay), 1);
    PutField(222, EmployerContactName, 27);
    PutField(249, Digits(EmployerContactPhone), 15);
    PutField(264, EmployerContactPhoneExt, 5);
    PutField(269, Digits(EmployerContactFax), 10);
    PutField(279, EmployerContactEmail, 40);
}

void TMagW2Base::BuildRW()
{
    BlankRecord();
    PutField(1, QStringLiteral("RW"), 2);
    PutField(3, SsnOrZeros(EmployeeSSN), 9);
    PutField(12, EmployeeFirstName, 15);
    PutField(27, EmployeeMiddleName, 15);
    PutField(42, EmployeeLastName, 20);
    PutField(62, EmployeeSuffix, 4);
    PutField(66, EmployeeLocationAddress, 22);
    PutField(88, EmployeeDeliveryAddress, 22);
    PutField(110, EmployeeCity, 22);
    PutAddress(Record, 132,
               {EmployeeForeign, EmployeeState, EmployeeZip, EmployeeZipExt, EmployeeForeignState,
                EmployeeForeignPostalCode, EmployeeCountryCode});
    for (const WageColumn& c : kWageColumns)
        PutAmount(c.rw, 11, RWAmounts[c.index]);
    PutField(486, Indicator(StatutoryEmployee), 1);
    PutField(488, Indicator(RetirementPlan), 1);
    PutField(489, Indicator(EmployeeThirdPartySickPay), 1);
}

void TMagW2Base::BuildRO()
{
    BlankRecord();
    PutField(1, QStringLiteral("RO"), 2);
    for (const OptionalColumn& c : kOptionalColumns)
        PutAmount(c.ro, 11, Sum(ROAmounts, c.index, c.added));
}

void TMagW2Base::BuildRS()
{
    // Oregon takes its employer account numbers as digits alone.
    if (StateNumericCode == QLatin1String("41"))
        Vexa::DigitsOnly(StateEmployerAccountNumber);
    LastStateAccount = StateEmployerAccountNumber;
    BlankRecord();
    PutField(1, QStringLiteral("RS"), 2);
    PutField(3, StateNumericCode, 2);
    PutField(5, TaxingEntityCode, 5);
    PutField(10, SsnOrZeros(EmployeeSSN), 9);
    PutField(19, EmployeeFirstName, 15);
    PutField(34, EmployeeMiddleName, 15);
    PutField(49, EmployeeLastName, 20);
    PutField(69, EmployeeSuffix, 4);
    PutField(73, EmployeeLocationAddress, 22);
    PutField(95, EmployeeDeliveryAddress, 22);
    PutField(117, EmployeeCity, 22);
    PutAddress(Record, 139,
               {EmployeeForeign, EmployeeState, EmployeeZip, EmployeeZipExt, EmployeeForeignState,
                EmployeeForeignPostalCode, EmployeeCountryCode});
    PutField(195, OptionalCode, 2);
    PutField(197, ReportingPeriod, 6);
    PutAmount(203, 11, SQUITotalWages);
    PutAmount(214, 11, SQUITaxableWages);
    PutField(248, StateEmployerAccountNumber, 20);
    PutField(274, StateNumericCode, 2);
    PutAmount(276, 11, StateTaxableWages);
    PutAmount(287, 11, StateIncomeTaxWithheld);
    PutField(298, OtherStateData, 10);
    PutField(308, TaxTypeCode, 1);
    PutAmount(309, 11, LocalTaxableWages);
    PutAmount(320, 11, LocalIncomeTaxWithheld);
    PutField(331, StateControlNumber, 7);
    PutField(338, SupplementalData1, 75);
    PutField(413, SupplementalData2, 75);
}

void TMagW2Base::BuildRT()
{
    BlankRecord();
    PutField(1, QStringLiteral("RT"), 2);
    PutNumber(3, 7, RWCount);
    for (const WageColumn& c : kWageColumns)
        PutAmount(c.rt, 15, RTTotals[c.index]);
    PutAmount(325, 15, ThirdPartySickPayTaxWithheld);
}

void TMagW2Base::BuildRU()
{
    BlankRecord();
    PutField(1, QStringLiteral("RU"), 2);
    PutNumber(3, 7, ROCount);
    for (const OptionalColumn& c : kOptionalColumns)
        PutAmount(c.ru, 15, Sum(RUTotals, c.index, c.added));
}

void TMagW2Base::BuildRV()
{
    // The federal file has no state totals: WriteRV writes an RV only when
    // something follows its type.
    BlankRecord();
    PutField(1, QStringLiteral("RV"), 2);
}

void TMagW2Base::BuildRF()
{
    BlankRecord();
    PutField(1, QStringLiteral("RF"), 2);
    PutNumber(8, 9, FileRWCount);
}

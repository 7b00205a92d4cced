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
// employer totals (indexes of RWAmounts and RTTotals), and the box of the
// W-2 it comes from.
struct WageColumn {
    int rw;
    int rt;
    int index;
    const char* box;
};
constexpr WageColumn kWageColumns[] = {
    {188, 10, 1, "box 1"},           {199, 25, 2, "box 2"},           {210, 40, 3, "box 3"},
    {221, 55, 4, "box 4"},           {232, 70, 5, "box 5"},           {243, 85, 6, "box 6"},
    {254, 100, 7, "box 7"},          {276, 130, 8, "box 10"},         {287, 145, 10, "box 12 code D"},
    {298, 160, 11, "box 12 code E"}, {309, 175, 12, "box 12 code F"}, {320, 190, 13, "box 12 code G"},
    {331, 205, 14, "box 12 code H"}, {353, 235, 22, "box 11"},        {364, 250, 17, "box 12 code W"},
    {375, 265, 23, "box 11"},        {386, 280, 15, "box 12 code Q"}, {408, 310, 9, "box 12 code C"},
    {419, 340, 16, "box 12 code V"}, {430, 355, 18, "box 12 code Y"}, {441, 370, 19, "box 12 code AA"},
    {452, 385, 20, "box 12 code BB"}, {463, 295, 21, "box 12 code DD"},
};

// Where each optional amount goes in the optional record and its total in the
// optional totals (indexes of ROAmounts and RUTotals); the uncollected taxes
// on tips (2 and 3) share one field, and the Puerto Rico wages (11) fill both
// their own field and the total subject to Puerto Rico tax. The box is the
// W-2's, none for the Puerto Rico amounts a W-2 has no box for; a summed
// field also names the box of each of its two amounts.
struct OptionalColumn {
    int ro;
    int ru;
    int index;
    int added;  // a second index summed into the field; 0 for none
    const char* box;
    const char* indexBox = nullptr;
    const char* addedBox = nullptr;
};
constexpr OptionalColumn kOptionalColumns[] = {
    {12, 10, 1, 0, "box 8"},
    {23, 25, 2, 3, "box 12 codes A and B", "box 12 code A", "box 12 code B"},
    {34, 40, 6, 0, "box 12 code R"},   {45, 55, 7, 0, "box 12 code S"},
    {56, 70, 8, 0, "box 12 code T"},   {67, 85, 4, 0, "box 12 code M"},
    {78, 100, 5, 0, "box 12 code N"},  {89, 115, 9, 0, "box 12 code Z"},
    {111, 145, 10, 0, "box 12 code EE"}, {275, 355, 11, 0, "box 1"},
    {286, 370, 12, 0, nullptr},        {297, 385, 13, 0, nullptr},
    {308, 400, 14, 0, nullptr},        {319, 415, 11, 0, "box 1"},
    {330, 430, 15, 0, "box 2"},        {341, 445, 16, 0, nullptr},
    {363, 460, 17, 0, "box 1"},        {374, 475, 18, 0, "box 2"},
};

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
    const bool total = Record.startsWith(QLatin1String("RT")) || Record.startsWith(QLatin1String("RU")) ||
                       Record.startsWith(QLatin1String("RV"));
    WageRecord::RaiseTooWide(Owner(total), amount, width);
}

WageRecord::AmountOwner TMagW2Base::Owner(bool total) const
{
    return {total, EmployerName, EmployerEIN, EmployeeName(), EmployeeSSN};
}

void TMagW2Base::RefuseNegative(int column, Currency amount, const char* box) const
{
    if (!amount.IsNegative())
        return;
    // The SSA's amount fields hold digits alone: a minus sign makes it
    // refuse the whole file.
    const QString type = Record.left(2);
    const QString where =
        box ? QLatin1String(box) : QStringLiteral("position %1 of the %2 record").arg(column).arg(type);
    WageRecord::RaiseNegative(Owner(type == QLatin1String("RT") || type == QLatin1String("RU")), amount, where);
}

void TMagW2Base::PutFiledAmount(int column, int width, Currency amount, const char* box)
{
    RefuseNegative(column, amount, box);
    PutAmount(column, width, amount);
}

void TMagW2Base::PutOptionalAmounts(const std::array<Currency, 19>& amounts, bool totals)
{
    const int width = totals ? 15 : 11;
    for (const OptionalColumn& c : kOptionalColumns) {
        const int column = totals ? c.ru : c.ro;
        PutFiledAmount(column, width, c.added ? amounts[c.index] + amounts[c.added] : amounts[c.index], c.box);
        if (c.added) {
            // A negative amount hidden in a sum that is not is refused all the same.
            RefuseNegative(column, amounts[c.index], c.indexBox);
            RefuseNegative(column, amounts[c.added], c.addedBox);
        }
    }
}

QString TMagW2Base::EmployeeName() const
{
    QStringList name;
    for (const QString& part : {EmployeeFirstName, EmployeeMiddleName, EmployeeLastName, EmployeeSuffix}) {
        if (!part.trimmed().isEmpty())
            name << part.trimmed();
    }
    return name.join(QLatin1Char(' '));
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
        PutFiledAmount(c.rw, 11, RWAmounts[c.index], c.box);
    PutField(486, Indicator(StatutoryEmployee), 1);
    PutField(488, Indicator(RetirementPlan), 1);
    PutField(489, Indicator(EmployeeThirdPartySickPay), 1);
}

void TMagW2Base::BuildRO()
{
    BlankRecord();
    PutField(1, QStringLiteral("RO"), 2);
    PutOptionalAmounts(ROAmounts, false);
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
    PutFiledAmount(203, 11, SQUITotalWages, nullptr);
    PutFiledAmount(214, 11, SQUITaxableWages, nullptr);
    PutField(248, StateEmployerAccountNumber, 20);
    PutField(274, StateNumericCode, 2);
    PutFiledAmount(276, 11, StateTaxableWages, "box 16");
    PutFiledAmount(287, 11, StateIncomeTaxWithheld, "box 17");
    PutField(298, OtherStateData, 10);
    PutField(308, TaxTypeCode, 1);
    PutFiledAmount(309, 11, LocalTaxableWages, "box 18");
    PutFiledAmount(320, 11, LocalIncomeTaxWithheld, "box 19");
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
        PutFiledAmount(c.rt, 15, RTTotals[c.index], c.box);
    PutFiledAmount(325, 15, ThirdPartySickPayTaxWithheld, "income tax withheld by a third-party payer");
}

void TMagW2Base::BuildRU()
{
    BlankRecord();
    PutField(1, QStringLiteral("RU"), 2);
    PutNumber(3, 7, ROCount);
    PutOptionalAmounts(RUTotals, true);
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

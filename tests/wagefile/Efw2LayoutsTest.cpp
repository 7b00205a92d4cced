// The federal wage records as the writer builds them, each alone: every
// record is compared whole with one laid out here by hand from the record
// layouts (fields at their columns, everything else blank), so a field in the
// wrong place, too wide or missing shows as the first column that differs.
// Then a whole federal file, compared byte for byte with one built by hand.
#include "common/TestSupport.h"
#include "efile/MagW2.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"

#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

namespace efw2_layouts_test {
namespace {

// The writer's builders and counters, opened up for the checks below.
class Probe : public TMagW2Base {
public:
    using TMagW2Base::BlankRecord;
    using TMagW2Base::PutAmount;
    using TMagW2Base::PutField;
    using TMagW2Base::Record;
    using TMagW2Base::LastStateAccount;
    using TMagW2Base::ROCount;
    using TMagW2Base::RTTotals;
    using TMagW2Base::RUTotals;
    using TMagW2Base::RWCount;
    using TMagW2Base::FileRWCount;

    // Each runs one builder and returns the Record it leaves behind, so a test sees that record's
    // text alone.
    QString RA() { BuildRA(); return Record; }
    QString RE() { BuildRE(); return Record; }
    QString RW() { BuildRW(); return Record; }
    QString RO() { BuildRO(); return Record; }
    QString RS() { BuildRS(); return Record; }
    QString RT() { BuildRT(); return Record; }
    QString RU() { BuildRU(); return Record; }
    QString RV() { BuildRV(); return Record; }
    QString RF() { BuildRF(); return Record; }
};

using Fields = std::vector<std::pair<int, QString>>;

// A record of 512 blanks and the two of the line end, with each text placed
// from its column.
QString Expected(const Fields& fields)
{
    // Columns are 1-based, so each text is written from column minus one; the last two positions
    // stay blank, and the builders' Record must match that to compare equal.
    QString record(514, QLatin1Char(' '));
    for (const auto& [column, text] : fields)
        record.replace(column - 1, text.size(), text);
    return record;
}

// Empty when both agree; otherwise where they part and what each holds there.
QString Difference(const QString& actual, const QString& expected)
{
    if (actual == expected)
        return {};
    if (actual.size() != expected.size())
        return QStringLiteral("length %1, expected %2").arg(actual.size()).arg(expected.size());
    int from = 0;
    // The sizes are equal and the strings differ, so this scan stops at the first unequal position
    // before running off the end.
    while (actual[from] == expected[from])
        ++from;
    // Reports the 1-based column and up to 20 characters from it on each side, enough to see a
    // field shifted or cut.
    return QStringLiteral("column %1: \"%2\", expected \"%3\"")
        .arg(from + 1)
        .arg(actual.mid(from, 20), expected.mid(from, 20));
}

// Comparing the difference text instead of the records keeps a failure message short and pointed
// at the column.
#define EXPECT_RECORD(actual, fields) EXPECT_EQ(Difference((actual), Expected(fields)), QString())

// Amount n of a record is n dollars and n cents, so each field shows which
// amount landed in it.
Currency Marked(int n) { return Currency::FromCents(n * 100 + n); }
// Cents(3, 11) is 303 padded with zeros to 11 places, "00000000303", the text Marked(3) should
// give in an 11-wide field.
QString Cents(int n, int width)
{
    return QString::number(n * 100 + n).rightJustified(width, QLatin1Char('0'));
}

// The foreign fields and country hold texts no domestic record may show; since the expected
// records leave them out, any of them placed would show as a difference.
void FillEmployee(Probe& p)
{
    p.EmployeeSSN = QStringLiteral("123456789");
    p.EmployeeFirstName = QStringLiteral("Maria");
    p.EmployeeMiddleName = QStringLiteral("J");
    p.EmployeeLastName = QStringLiteral("Lopez-Garcia");
    p.EmployeeSuffix = QStringLiteral("Jr");
    p.EmployeeLocationAddress = QStringLiteral("Apt 4B");
    p.EmployeeDeliveryAddress = QStringLiteral("125 North Maple Avenue");
    p.EmployeeCity = QStringLiteral("Springfield");
    p.EmployeeState = QStringLiteral("IL");
    p.EmployeeZip = QStringLiteral("62704");
    p.EmployeeZipExt = QStringLiteral("1234");
    p.EmployeeForeignState = QStringLiteral("not placed");
    p.EmployeeForeignPostalCode = QStringLiteral("not placed");
    p.EmployeeCountryCode = QStringLiteral("NP");
}

TEST(SubmitterRecord, EveryFieldAtItsColumn)
{
    Probe p;
    p.SubmitterEIN = QStringLiteral("361234567");
    p.UserID = QStringLiteral("ab12cd34");
    p.ResubIndicator = true;
    p.ResubWFID = QStringLiteral("wf0012");
    p.CompanyName = QStringLiteral("Quill Payroll Services");
    p.CompanyLocationAddress = QStringLiteral("Suite 300");
    p.CompanyDeliveryAddress = QStringLiteral("10 Elm Street");
    p.CompanyCity = QStringLiteral("Peoria");
    p.CompanyState = QStringLiteral("IL");
    p.CompanyZip = QStringLiteral("61602");
    p.CompanyZipExt = QStringLiteral("0101");
    p.CompanyForeignState = QStringLiteral("not placed");
    p.SubmitterName = QStringLiteral("Quill Filing");
    p.SubmitterLocationAddress = QStringLiteral("Floor 2");
    p.SubmitterDeliveryAddress = QStringLiteral("1 King St W");
    p.SubmitterCity = QStringLiteral("Toronto");
    p.SubmitterState = QStringLiteral("ON");
    p.SubmitterForeign = true;
    p.SubmitterForeignState = QStringLiteral("Ontario");
    p.SubmitterForeignPostalCode = QStringLiteral("M5H 1A1");
    p.SubmitterCountryCode = QStringLiteral("CAN");
    p.ContactName = QStringLiteral("Pat Lee");
    p.ContactPhone = QStringLiteral("3095550123");
    p.ContactPhoneExt = QStringLiteral("12");
    p.ContactEmail = QStringLiteral("pat.lee@quill.example");
    p.ContactFax = QStringLiteral("3095550199");
    p.PreparerCode = QStringLiteral("a");
    // Texts come out in upper case and run on across neighbouring fields; "1001" at 20 and "99" at
    // 36 appear with no input of their own, here and in the next test. Resubmission puts 1 at 29
    // and the WFID after it. The foreign submitter's state ON is left out while foreign state,
    // postal code and country are placed, CAN cut to CA.
    EXPECT_RECORD(p.RA(), (Fields{{1, "RA361234567AB12CD341001"},
                                  {29, "1WF001299QUILL PAYROLL SERVICES"},
                                  {95, "SUITE 300"},
                                  {117, "10 ELM STREET"},
                                  {139, "PEORIA"},
                                  {161, "IL616020101"},
                                  {217, "QUILL FILING"},
                                  {274, "FLOOR 2"},
                                  {296, "1 KING ST W"},
                                  {318, "TORONTO"},
                                  {356, "ONTARIO"},
                                  {379, "M5H 1A1"},
                                  {394, "CA"},
                                  {396, "PAT LEE"},
                                  {423, "3095550123"},
                                  {438, "12"},
                                  {446, "PAT.LEE@QUILL.EXAMPLE"},
                                  {489, "3095550199"},
                                  {500, "A"}}));

    p.ResubIndicator = false;
    // Column 29 turns to 0 when the record is not a resubmission.
    EXPECT_EQ(p.RA().mid(28, 1), QStringLiteral("0"));
}

TEST(SubmitterRecord, TextsLongerThanTheirFieldAreCutThere)
{
    Probe p;
    // 60 letters leave 57 in the field from column 38 to 94, and the email is cut to its first 40
    // characters.
    p.CompanyName = QString(60, QLatin1Char('n'));
    p.CompanyLocationAddress = QStringLiteral("location");
    p.ContactEmail = QStringLiteral("a.very.long.address.for.the.contact@quill-filing.example");
    p.ContactFax = QStringLiteral("x");
    EXPECT_RECORD(p.RA(), (Fields{{1, "RA"},
                                  {20, "1001"},
                                  {29, "0"},
                                  {36, "99" + QString(57, QLatin1Char('N'))},
                                  {95, "LOCATION"},
                                  {446, "A.VERY.LONG.ADDRESS.FOR.THE.CONTACT@QUIL"},
                                  {489, "X"}}));
}

// Expected texts at columns 7, 8 to 25, 174 and 220 of the employer record for one agent indicator
// and jurisdiction.
struct EmployerCase {
    const char* name;
    const char* agentIndicator;
    const char* jurisdiction;
    const char* col7;
    const char* col8to25;
    const char* col174;
    const char* col220;
};

TEST(EmployerRecord, AgentIndicatorAndJurisdiction)
{
    // Agent 1 places the agent's EIN and the EIN it acts for; 2 and 3 place only the agent's EIN;
    // X or none leaves column 7 blank and places the employer's EIN. Jurisdiction P blanks the
    // kind of employer at 174, G keeps it, and an unknown code leaves 220 blank.
    const EmployerCase cases[] = {
        {"agent 1", "1", "", "1", "111111111222222222", "R", " "},
        {"agent 2", "2", "", "2", "111111111         ", "R", " "},
        {"agent 3", "3", "", "3", "111111111         ", "R", " "},
        {"agent X", "X", "", " ", "361234567         ", "R", " "},
        {"no agent", "", "", " ", "361234567         ", "R", " "},
        {"Puerto Rico", "", "P", " ", "361234567         ", " ", "P"},
        {"Guam", "", "G", " ", "361234567         ", "R", "G"},
        {"unknown", "", "?", " ", "361234567         ", "R", " "},
    };
    for (const EmployerCase& c : cases) {
        Probe p;
        p.AgentIndicator = QLatin1String(c.agentIndicator);
        p.AgentEIN = QStringLiteral("111111111");
        p.AgentForEIN = QStringLiteral("222222222");
        p.EmployerEIN = QStringLiteral("361234567");
        p.KindOfEmployer = QStringLiteral("R");
        p.TaxJurisdictionCode = QLatin1String(c.jurisdiction);
        const QString record = p.RE();
        // mid takes 0-based positions, so mid(6, 1) is column 7.
        EXPECT_EQ(record.mid(6, 1), QLatin1String(c.col7)) << c.name;
        EXPECT_EQ(record.mid(7, 18), QLatin1String(c.col8to25)) << c.name;
        EXPECT_EQ(record.mid(173, 1), QLatin1String(c.col174)) << c.name;
        EXPECT_EQ(record.mid(219, 1), QLatin1String(c.col220)) << c.name;
    }
}

TEST(EmployerRecord, DomesticEmployerEveryFieldAtItsColumn)
{
    Probe p;
    p.TaxYear = QStringLiteral("2014");
    p.EmployerEIN = QStringLiteral("361234567");
    p.TerminatingBusiness = true;
    p.EstablishmentNumber = QStringLiteral("st01");
    p.OtherEIN = QStringLiteral("369999999");
    p.EmployerName = QStringLiteral("Acme Widgets Incorporated of the Greater Chicago Metropolitan");
    p.EmployerLocationAddress = QStringLiteral("Building 7 Receiving Dock");
    p.EmployerDeliveryAddress = QStringLiteral("1 Industrial Way");
    p.EmployerCity = QStringLiteral("Chicago Heights North Side");
    p.EmployerState = QStringLiteral("IL");
    p.EmployerZip = QStringLiteral("60601");
    p.EmployerZipExt = QStringLiteral("2222");
    p.EmployerForeignState = QStringLiteral("not placed");
    p.EmployerForeignPostalCode = QStringLiteral("not placed");
    p.EmployerCountryCode = QStringLiteral("NP");
    p.KindOfEmployer = QStringLiteral("f");
    p.EmploymentCode = QStringLiteral("r");
    p.EmployerThirdPartySickPay = true;
    p.EmployerContactName = QStringLiteral("Chris Payroll");
    p.EmployerContactPhone = QStringLiteral("(312) 555-0100");
    p.EmployerContactPhoneExt = QStringLiteral("204");
    p.EmployerContactFax = QStringLiteral("312.555.0199");
    p.EmployerContactEmail = QStringLiteral("payroll@acme.example");
    // The name is cut to 57 characters and location address, delivery address and city to 22 each,
    // so CHICAGO HEIGHTS NORTH keeps its trailing blank before IL. Column 26 is 1 for a
    // terminating business and 221 for third-party sick pay; the lower-case codes come out as F
    // and R, and phone and fax keep only their digits.
    EXPECT_RECORD(p.RE(), (Fields{{1, "RE2014 361234567"},
                                  {26, "1ST01369999999ACME WIDGETS INCORPORATED OF THE GREATER CHICAGO METROPOL"},
                                  {97, "BUILDING 7 RECEIVING D1 INDUSTRIAL WAY"},
                                  {141, "CHICAGO HEIGHTS NORTH IL606012222F"},
                                  {219, "R 1CHRIS PAYROLL"},
                                  {249, "3125550100"},
                                  {264, "204"},
                                  {269, "3125550199"},
                                  {279, "PAYROLL@ACME.EXAMPLE"}}));
    // The digits only are placed; the fields keep what the operator typed.
    EXPECT_EQ(p.EmployerContactPhone, QStringLiteral("(312) 555-0100"));

    p.TerminatingBusiness = false;
    p.EmployerThirdPartySickPay = false;
    const QString record = p.RE();
    // With both flags off columns 26 and 221 hold 0, not a blank.
    EXPECT_EQ(record.mid(25, 1), QStringLiteral("0"));
    EXPECT_EQ(record.mid(220, 1), QStringLiteral("0"));
}

TEST(EmployerRecord, ForeignEmployerFillsOnlyTheForeignGroup)
{
    Probe p;
    p.EmployerEIN = QStringLiteral("361234567");
    p.EmployerForeign = true;
    // Domestic state and ZIP are set too, to show that a foreign employer leaves columns 163 to
    // 173 blank.
    p.EmployerState = QStringLiteral("ZZ");
    p.EmployerZip = QStringLiteral("99999");
    p.EmployerZipExt = QStringLiteral("9999");
    p.EmployerForeignState = QStringLiteral("Nuevo Leon");
    p.EmployerForeignPostalCode = QStringLiteral("64000");
    p.EmployerCountryCode = QStringLiteral("MEX");
    p.KindOfEmployer = QStringLiteral("N");
    const QString record = p.RE();
    EXPECT_EQ(record.mid(162, 11), QString(11, QLatin1Char(' ')));
    EXPECT_EQ(record.mid(173, 1), QStringLiteral("N"));
    // The foreign state takes 23 positions and the postal code 15, and MEX is cut to its first two
    // letters.
    EXPECT_EQ(record.mid(178, 40), QStringLiteral("NUEVO LEON             64000          ME"));
}

TEST(EmployerRecord, BlankTelephoneStaysBlank)
{
    Probe p;
    p.EmployerContactPhone = QStringLiteral("   ");
    p.EmployerContactName = QStringLiteral("Chris");
    p.EmployerContactEmail = QStringLiteral("c@acme.example");
    const QString record = p.RE();
    // From the name at 222 everything stays blank up to the email at 279: a phone of blanks places
    // no digits or zeros.
    EXPECT_EQ(record.mid(221, 97), QStringLiteral("CHRIS").leftJustified(57) + QStringLiteral("C@ACME.EXAMPLE").leftJustified(40));
}

TEST(WageRecord, EveryAmountAtItsColumn)
{
    Probe p;
    FillEmployee(p);
    for (int i = 1; i <= 23; ++i)
        p.RWAmounts[i] = Marked(i);
    p.StatutoryEmployee = true;
    p.RetirementPlan = true;
    // With all three flags set, columns 486, 488 and 489 read 1 and 487 stays blank.
    p.EmployeeThirdPartySickPay = true;
    // The columns and amount numbers as the layout lists them.
    Fields fields{{1, "RW123456789MARIA          J              LOPEZ-GARCIA        JR  APT 4B"},
                  {88, "125 NORTH MAPLE AVENUESPRINGFIELD"},
                  {132, "IL627041234"},
                  {486, "1 11"}};
    // Amounts are placed out of number order, e.g. amount 22 at 353 and amount 9 at 408, and no
    // amount lands at 265 or 342, so those stay blank.
    const std::pair<int, int> amounts[] = {{188, 1},  {199, 2},  {210, 3},  {221, 4},  {232, 5},  {243, 6},
                                           {254, 7},  {276, 8},  {287, 10}, {298, 11}, {309, 12}, {320, 13},
                                           {331, 14}, {353, 22}, {364, 17}, {375, 23}, {386, 15}, {408, 9},
                                           {419, 16}, {430, 18}, {441, 19}, {452, 20}, {463, 21}};
    for (const auto& [column, n] : amounts)
        fields.emplace_back(column, Cents(n, 11));
    // Name parts sit at 12, 27, 42 and 62 in widths 15, 15, 20 and 4, the foreign texts are
    // absent, and the ZIP extension follows the ZIP at 139.
    EXPECT_RECORD(p.RW(), fields);
}

TEST(WageRecord, NoSsnForeignAddressAndZeroAmounts)
{
    Probe p;
    FillEmployee(p);
    p.EmployeeSSN = QStringLiteral("         ");
    p.EmployeeForeign = true;
    p.EmployeeForeignState = QStringLiteral("Bavaria");
    p.EmployeeForeignPostalCode = QStringLiteral("80331");
    p.EmployeeCountryCode = QStringLiteral("GM");
    p.RWAmounts[1] = Currency::FromCents(1234);
    p.RWAmounts[2] = Currency::FromRaw(123499);  // 12.3499: the fraction of a cent is dropped
    const QString record = p.RW();
    // A blank SSN goes out as nine zeros.
    EXPECT_EQ(record.mid(2, 9), QStringLiteral("000000000"));
    // A foreign employee leaves state, ZIP and extension blank; foreign state, postal code and
    // country follow at 148, 171 and 186.
    EXPECT_EQ(record.mid(131, 56), QString(16, QLatin1Char(' ')) + QStringLiteral("BAVARIA").leftJustified(23) +
                                       QStringLiteral("80331").leftJustified(15) + QStringLiteral("GM"));
    // Amount 1 is 12.34 and amount 2 goes out as 1234 cents; the unset amount 3 is all zeros.
    EXPECT_EQ(record.mid(187, 22), QStringLiteral("0000000123400000001234"));
    EXPECT_EQ(record.mid(209, 11), QStringLiteral("00000000000"));
    // All three flags off give 0 at 486, 488 and 489.
    EXPECT_EQ(record.mid(485, 4), QStringLiteral("0 00"));
}

// The SSA reads its amount fields as digits: a negative amount, which would
// be written with a minus sign, stops the run naming whose it is and the
// W-2's box it came from.
TEST(WageRecord, NegativeAmountStopsTheRunNamingTheEmployeeAndTheBox)
{
    struct Case {
        const char* name;
        std::function<void(Probe&)> set;
        std::function<QString(Probe&)> build;
        const char* message;
    };
    const Case cases[] = {
        {"box 1", [](Probe& p) { p.RWAmounts[1] = Currency::FromCents(-5000000); }, [](Probe& p) { return p.RW(); },
         "The amount -50000.00 of Maria J Lopez-Garcia Jr (SSN 123456789) in box 1 is negative"},
        {"box 12 code D", [](Probe& p) { p.RWAmounts[10] = Currency::FromCents(-1); },
         [](Probe& p) { return p.RW(); }, "The amount -0.01 of Maria J Lopez-Garcia Jr (SSN 123456789) in box 12 code D"},
        {"codes A and B together", [](Probe& p) {
             // Codes A and B share a field: 1.00 plus -3.00 is -2.00, so the message names both
             // codes.
             p.ROAmounts[2] = Currency::FromCents(100);
             p.ROAmounts[3] = Currency::FromCents(-300);
         },
         [](Probe& p) { return p.RO(); }, "The amount -2.00 of Maria J Lopez-Garcia Jr (SSN 123456789) in box 12 codes A and B"},
        {"code B under a larger code A", [](Probe& p) {
             // Here the sum 2.00 is positive, yet B's own -1.00 is still refused and named as code
             // B.
             p.ROAmounts[2] = Currency::FromCents(300);
             p.ROAmounts[3] = Currency::FromCents(-100);
         },
         [](Probe& p) { return p.RO(); }, "The amount -1.00 of Maria J Lopez-Garcia Jr (SSN 123456789) in box 12 code B"},
        {"state wages", [](Probe& p) {
             p.StateNumericCode = QStringLiteral("17");
             p.StateTaxableWages = Currency::FromCents(-100);
         },
         [](Probe& p) { return p.RS(); }, "The amount -1.00 of Maria J Lopez-Garcia Jr (SSN 123456789) in box 16"},
        {"sick pay withheld by a third party", [](Probe& p) {
             // RT totals belong to the employer, so the message names the employer and EIN rather
             // than the employee.
             p.EmployerName = QStringLiteral("Acme Widgets Inc");
             p.EmployerEIN = QStringLiteral("361234567");
             p.ThirdPartySickPayTaxWithheld = Currency::FromCents(-100);
         },
         [](Probe& p) { return p.RT(); },
         "The total -1.00 of Acme Widgets Inc (EIN 361234567) in income tax withheld by a third-party payer is "
         "negative: the SSA takes no negative amounts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh prompter per case must see exactly the one message, acknowledged, before the
        // builder throws EAbort.
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Ok, QLatin1String(c.message));
        Probe p;
        FillEmployee(p);
        c.set(p);
        EXPECT_THROW(c.build(p), rtl::EAbort);
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(prompter.unexpected.empty());
    }
}

TEST(OptionalRecord, EveryAmountAtItsColumn)
{
    Probe p;
    for (int i = 1; i <= 18; ++i)
        p.ROAmounts[i] = Marked(i);
    Fields fields{{1, "RO"}};
    // Amounts 2 and 3 are not placed alone; amount 11 is placed twice, at 275 and 319, and columns
    // 100 to 110 and 122 to 274 stay blank.
    const std::pair<int, int> amounts[] = {{12, 1},   {34, 6},   {45, 7},   {56, 8},   {67, 4},
                                           {78, 5},   {89, 9},   {111, 10}, {275, 11}, {286, 12},
                                           {297, 13}, {308, 14}, {319, 11}, {330, 15}, {341, 16},
                                           {363, 17}, {374, 18}};
    for (const auto& [column, n] : amounts)
        fields.emplace_back(column, Cents(n, 11));
    fields.emplace_back(23, QStringLiteral("00000000505"));  // 2.02 + 3.03 uncollected taxes on tips
    EXPECT_RECORD(p.RO(), fields);
}

TEST(StateRecord, EveryFieldAtItsColumn)
{
    Probe p;
    FillEmployee(p);
    p.StateNumericCode = QStringLiteral("17");
    p.TaxingEntityCode = QStringLiteral("ent01");
    p.OptionalCode = QStringLiteral("00");
    p.ReportingPeriod = QStringLiteral("122014");
    p.SQUITotalWages = Marked(1);
    p.SQUITaxableWages = Marked(2);
    p.StateEmployerAccountNumber = QStringLiteral("st-0042 9");
    p.StateTaxableWages = Marked(3);
    p.StateIncomeTaxWithheld = Marked(4);
    p.OtherStateData = QStringLiteral("Chicago");
    p.TaxTypeCode = QStringLiteral("c");
    p.LocalTaxableWages = Marked(5);
    p.LocalIncomeTaxWithheld = Marked(6);
    p.StateControlNumber = QStringLiteral("ctl1234");
    p.SupplementalData1 = QStringLiteral("first supplement");
    p.SupplementalData2 = QStringLiteral("second supplement");
    // The name and address sit seven columns right of their places in the RW record. From 195 come
    // the optional code, period 122014 and both SQUI wages; at 274 the state code again, state
    // wages and tax, other data in 10, tax type C, local wages and tax, control number and first
    // supplement.
    EXPECT_RECORD(p.RS(), (Fields{{1, "RS17ENT01123456789MARIA          J              LOPEZ-GARCIA        JR  APT 4B"},
                                  {95, "125 NORTH MAPLE AVENUESPRINGFIELD"},
                                  {139, "IL627041234"},
                                  {195, "0012201400000000101" + Cents(2, 11)},
                                  {248, "ST-0042 9"},
                                  {274, "17" + Cents(3, 11) + Cents(4, 11) + "CHICAGO   C" + Cents(5, 11) +
                                            Cents(6, 11) + "CTL1234FIRST SUPPLEMENT"},
                                  {413, "SECOND SUPPLEMENT"}}));
    // LastStateAccount keeps the account as typed, in lower case, while the record gets it in
    // upper case.
    EXPECT_EQ(p.LastStateAccount, QStringLiteral("st-0042 9"));
}

TEST(StateRecord, OregonAccountIsItsDigitsAndNoSsnIsZeros)
{
    Probe p;
    p.StateNumericCode = QStringLiteral("41");
    p.StateEmployerAccountNumber = QStringLiteral("0123-456 7");
    const QString record = p.RS();
    // With no SSN set, columns 10 to 18 hold nine zeros.
    EXPECT_EQ(record.mid(9, 9), QStringLiteral("000000000"));
    // With state code 41 the account keeps only its digits, left-aligned in a 20-wide field, and
    // LastStateAccount takes that same form.
    EXPECT_EQ(record.mid(247, 20), QStringLiteral("01234567").leftJustified(20));
    EXPECT_EQ(p.LastStateAccount, QStringLiteral("01234567"));
}

TEST(TotalRecords, EmployerTotalsAtTheirColumns)
{
    Probe p;
    p.RWCount = 42;
    for (int i = 1; i <= 23; ++i)
        p.RTTotals[i] = Marked(i);
    p.ThirdPartySickPayTaxWithheld = Marked(24);
    // The RW count of 42 becomes seven digits from column 3.
    Fields fields{{1, "RT0000042"}};
    // Totals are 15 wide; total 24 is the third-party sick pay withheld, at 325, and nothing lands
    // at 115 or 220.
    const std::pair<int, int> totals[] = {{10, 1},   {25, 2},   {40, 3},   {55, 4},   {70, 5},   {85, 6},
                                          {100, 7},  {130, 8},  {145, 10}, {160, 11}, {175, 12}, {190, 13},
                                          {205, 14}, {235, 22}, {250, 17}, {265, 23}, {280, 15}, {295, 21},
                                          {310, 9},  {325, 24}, {340, 16}, {355, 18}, {370, 19}, {385, 20}};
    for (const auto& [column, n] : totals)
        fields.emplace_back(column, Cents(n, 15));
    EXPECT_RECORD(p.RT(), fields);
}

TEST(TotalRecords, OptionalTotalsAtTheirColumns)
{
    Probe p;
    p.ROCount = 3;
    for (int i = 1; i <= 18; ++i)
        p.RUTotals[i] = Marked(i);
    // The RO count goes in seven digits; 505 at 25 is again amounts 2 and 3 together, and amount
    // 11 shows twice.
    Fields fields{{1, "RU0000003"}, {25, "000000000000505"}};
    const std::pair<int, int> totals[] = {{10, 1},   {40, 6},   {55, 7},   {70, 8},   {85, 4},   {100, 5},
                                          {115, 9},  {145, 10}, {355, 11}, {370, 12}, {385, 13}, {400, 14},
                                          {415, 11}, {430, 15}, {445, 16}, {460, 17}, {475, 18}};
    for (const auto& [column, n] : totals)
        fields.emplace_back(column, Cents(n, 15));
    EXPECT_RECORD(p.RU(), fields);
}

TEST(TotalRecords, StateTotalsHoldOnlyTheirTypeAndFinalHoldsTheFileCount)
{
    Probe p;
    // A fresh RV holds only its type.
    EXPECT_RECORD(p.RV(), (Fields{{1, "RV"}}));
    p.FileRWCount = 1234;
    // The file's RW count goes in nine digits from column 8, after five blanks.
    EXPECT_RECORD(p.RF(), (Fields{{1, "RF     000001234"}}));
}

TEST(RecordAmounts, AmountsInWholeCents)
{
    struct Case {
        qint64 raw;  // ten-thousandths
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {-123400, 11, "-0000001234"},             // -12.34
        {123490, 11, "00000001234"},              // 12.349
        {9999999999900, 11, "99999999999"},       // the largest of 11 digits
        {-999999999900, 11, "-9999999999"},       // the smallest of 11 positions
        {12345678901200, 15, "000123456789012"},  // 1,234,567,890.12 in a total
    };
    for (const Case& c : cases) {
        Probe p;
        p.BlankRecord();
        // PutAmount takes 1-based column 100, so mid(98, ...) starts one column before the field.
        p.PutAmount(100, c.width, Currency::FromRaw(c.raw));
        // The blank on each side shows the amount neither starts early nor spills past its width.
        EXPECT_EQ(p.Record.mid(98, c.width + 2), QLatin1Char(' ') + QLatin1String(c.expected) + QLatin1Char(' '))
            << c.raw;
    }
}

struct OverflowCase {
    const char* name;
    const char* type;
    int width;
    qint64 cents;
    const char* message;
};

TEST(RecordAmounts, TooLongAmountStopsTheRunNamingWhoseItIs)
{
    // The sign of a negative amount takes one position, so the message gives 10 or 14 digits; RW
    // and RS name the employee, RT and RU the employer.
    const OverflowCase cases[] = {
        {"wage", "RW", 11, 123456789012LL,
         "The amount 1234567890.12 of Maria J Lopez-Garcia Jr (SSN 123456789) does not fit its field of 11 digits"},
        {"negative state", "RS", 11, -10000000000LL,
         "The amount -100000000.00 of Maria J Lopez-Garcia Jr (SSN 123456789) does not fit its field of 10 digits"},
        {"employer total", "RT", 15, 1000000000000000LL,
         "The total 10000000000000.00 of Acme Widgets Inc (EIN 361234567) does not fit its field of 15 digits"},
        {"optional total", "RU", 15, -100000000000000LL,
         "The total -1000000000000.00 of Acme Widgets Inc (EIN 361234567) does not fit its field of 14 digits"},
    };
    for (const OverflowCase& c : cases) {
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Ok, QLatin1String(c.message));
        Probe p;
        FillEmployee(p);
        p.EmployerName = QStringLiteral("Acme Widgets Inc");
        p.EmployerEIN = QStringLiteral("361234567");
        p.BlankRecord();
        // The record type in columns 1 and 2 decides whose name the message uses.
        p.PutField(1, QLatin1String(c.type), 2);
        EXPECT_THROW(p.PutAmount(30, c.width, Currency::FromCents(c.cents)), rtl::EAbort) << c.name;
        // The failed field stays blank: nothing of the amount is placed before the check.
        EXPECT_EQ(p.Record.mid(29, c.width), QString(c.width, QLatin1Char(' '))) << c.name;
        EXPECT_TRUE(prompter.AllAnswered()) << c.name;
        EXPECT_TRUE(prompter.unexpected.empty()) << c.name;
    }
}

TEST(RecordAmounts, TooLongWageStopsTheWholeRecord)
{
    ui::ScriptedPrompter prompter;
    prompter.Answer(ui::Ok, QStringLiteral("1234567890.12"));
    Probe p;
    FillEmployee(p);
    // Amount 17 is too long, and the whole RW build is abandoned through EAbort.
    p.RWAmounts[17] = Currency::FromCents(123456789012LL);
    EXPECT_THROW(p.RW(), rtl::EAbort);
    EXPECT_TRUE(prompter.AllAnswered());
}

// One employer with two employees, as the W-2 window fills the writer: the
// first with allocated tips (an RO record) and two states, the second with one.
struct Employee {
    const char* ssn;
    const char* first;
    const char* middle;
    const char* last;
    const char* delivery;
    const char* city;
    const char* zip;
    std::vector<std::pair<int, qint64>> wages;  // RWAmounts index, cents
    qint64 allocatedTips;
    bool retirementPlan;
    struct State {
        const char* code;
        const char* account;
        qint64 wages;
        qint64 tax;
    };
    std::vector<State> states;
};

// Doe has allocated tips of 150.00, so an RO follows his RW, and two states, each giving an RS.
const Employee kDoe{"987654321", "John", "Q", "Doe", "5 Oak Ave", "Springfield", "62701",
                    {{1, 5000000}, {2, 600000}, {3, 5000000}, {4, 310000}, {5, 5000000}, {6, 72500}, {10, 200000}},
                    15000, true, {{"17", "IL-4455667", 5000000, 187500}, {"55", "WI-778899", 1000000, 30000}}};
// O'Brien has no allocated tips and one state: an RW and one RS.
const Employee kOBrien{"123121234", "Mary", "", "O'Brien", "77 Lake Shore Dr Apt 5", "Evanston", "60201",
                       {{1, 3250050}, {2, 325005}, {3, 3250050}, {4, 201503}, {5, 3250050}, {6, 47126}},
                       0, false, {{"17", "IL-4455667", 3250050, 160877}}};

// Every per-employee field is set or cleared here, so nothing of one employee carries into the
// next.
void WriteEmployee(TMagW2& w, const Employee& e)
{
    w.EmployeeSSN = QLatin1String(e.ssn);
    w.EmployeeFirstName = QLatin1String(e.first);
    w.EmployeeMiddleName = QLatin1String(e.middle);
    w.EmployeeLastName = QLatin1String(e.last);
    w.EmployeeSuffix.clear();
    w.EmployeeLocationAddress.clear();
    w.EmployeeDeliveryAddress = QLatin1String(e.delivery);
    w.EmployeeCity = QLatin1String(e.city);
    w.EmployeeState = QStringLiteral("IL");
    w.EmployeeStateNumeric = QStringLiteral("17");
    w.EmployeeZip = QLatin1String(e.zip);
    w.EmployeeZipExt.clear();
    w.RWAmounts.fill(Currency());
    for (const auto& [index, cents] : e.wages)
        w.RWAmounts[index] = Currency::FromCents(cents);
    w.ROAmounts.fill(Currency());
    w.ROAmounts[1] = Currency::FromCents(e.allocatedTips);
    w.RetirementPlan = e.retirementPlan;
    // RW first, then the RO only when there are allocated tips, then one RS per state.
    w.WriteRW();
    if (e.allocatedTips)
        w.WriteRO();
    for (const Employee::State& s : e.states) {
        w.StateNumericCode = QLatin1String(s.code);
        w.OptionalCode = QStringLiteral("00");
        w.ReportingPeriod = QStringLiteral("122014");
        w.StateEmployerAccountNumber = QLatin1String(s.account);
        w.StateTaxableWages = Currency::FromCents(s.wages);
        w.StateIncomeTaxWithheld = Currency::FromCents(s.tax);
        w.WriteRS();
    }
}

TEST(FederalFile, OneEmployerTwoEmployeesByteForByte)
{
    ui::ScriptedPrompter prompter;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        TMagW2 w;
        testsupport::OpenToWrite(w, dir.path());
        // Company and submitter share a name and address, set together by chained assignments.
        w.SubmitterEIN = QStringLiteral("123456789");
        w.UserID = QStringLiteral("quill001");
        w.CompanyName = w.SubmitterName = QStringLiteral("Quill Filing Services");
        w.CompanyDeliveryAddress = w.SubmitterDeliveryAddress = QStringLiteral("10 Elm Street");
        w.CompanyCity = w.SubmitterCity = QStringLiteral("Peoria");
        w.CompanyState = w.SubmitterState = QStringLiteral("IL");
        w.CompanyZip = w.SubmitterZip = QStringLiteral("61602");
        w.ContactName = QStringLiteral("Pat Lee");
        w.ContactPhone = QStringLiteral("3095550123");
        w.ContactEmail = QStringLiteral("pat.lee@quill.example");
        w.PreparerCode = QStringLiteral("S");
        w.TaxYear = QStringLiteral("2014");
        w.EmployerEIN = QStringLiteral("361234567");
        w.EmployerName = QStringLiteral("Acme Widgets Inc");
        w.EmployerDeliveryAddress = QStringLiteral("1 Industrial Way");
        w.EmployerCity = QStringLiteral("Chicago");
        w.EmployerState = QStringLiteral("IL");
        w.EmployerZip = QStringLiteral("60601");
        w.KindOfEmployer = QStringLiteral("N");
        w.EmploymentCode = QStringLiteral("R");
        w.EmployerContactName = QStringLiteral("Chris Payroll");
        w.EmployerContactPhone = QStringLiteral("(312) 555-0100");
        w.EmployerContactEmail = QStringLiteral("payroll@acme.example");
        w.WriteRA();
        w.WriteRE();
        // Filled after the RA was written: the RA at the start of the file is
        // the one built again when the run finishes.
        w.ContactFax = QStringLiteral("3095550199");
        WriteEmployee(w, kDoe);
        WriteEmployee(w, kOBrien);
        w.FinishFile();
        w.CloseFile();
    }
    const QByteArray written = testsupport::ReadFile(dir.filePath(QStringLiteral("W2REPORT")));
    // 5652 bytes for the whole file, then a byte-for-byte comparison with the golden text.
    EXPECT_EQ(written.size(), 5652);
    EXPECT_EQ(testsupport::CompareWithGolden(written, QStringLiteral("wagefile/efw2_federal.txt")), QString());
    // A run with amounts that fit and none negative shows no prompt.
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
}  // namespace efw2_layouts_test

// The EFW2C records as the correction writer builds them, one at a time:
// every field at its columns, the pairs written only when they say something,
// the totals the employee records add up, and an amount too long for its
// field stopping the run with the employee's or employer's name.
#include "common/TestSupport.h"
#include "efile/Appfrm.h"
#include "efile/EfileValues.h"
#include "efile/MagW2c.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <functional>

namespace efw2c_layouts_test {
namespace {

// The writer's protected builders, opened up for the checks below.
class Builder : public TMagW2C {
public:
    using TMagW2C::FileRCWCount;
    using TMagW2C::RCOCount;
    using TMagW2C::RCTTotals;
    using TMagW2C::RCUTotals;
    using TMagW2C::RCWCount;

    // Each accessor runs one protected builder and returns its 1024 record columns. Building also
    // adds into the running sums that RCT and RCU write later: the totals tests below build RCW or
    // RCO twice and read doubled sums.
    QByteArray RCA() { return Built(&Builder::BuildRCA); }
    QByteArray RCE() { return Built(&Builder::BuildRCE); }
    QByteArray RCW() { return Built(&Builder::BuildRCW); }
    QByteArray RCO() { return Built(&Builder::BuildRCO); }
    QByteArray RCS() { return Built(&Builder::BuildRCS); }
    QByteArray RCT() { return Built(&Builder::BuildRCT); }
    QByteArray RCU() { return Built(&Builder::BuildRCU); }
    QByteArray RCF() { return Built(&Builder::BuildRCF); }

private:
    // Calls the given parameterless TMagW2C builder on this object, then checks the QString Record
    // it leaves behind. The checks are EXPECTs, not ASSERTs, so a wrong length still returns
    // whatever the first kRecordLength characters are, and the column checks then fail as well.
    QByteArray Built(void (TMagW2C::*build)())
    {
        (this->*build)();
        // The builder leaves the two line-end positions to the writer.
        EXPECT_EQ(Record.size(), kRecordLength + 2);
        // The two extra positions must be blanks, not a line end. The file tests count 1026 bytes
        // for each record but the last, so the end-of-line bytes come from the writer, not from
        // the builder.
        EXPECT_EQ(Record.mid(kRecordLength), QStringLiteral("  "));
        return Record.left(kRecordLength).toLatin1();
    }
};

// An expected record put together from the layout tables: 1024 blanks and
// the given texts at their 1-based columns.
class Expected {
public:
    // The text replaces an equal number of bytes starting at the 1-based column, so the record
    // keeps its 1024 bytes when column + length − 1 ≤ 1024. A later At overwrites an earlier one
    // where they overlap.
    Expected& At(int column, const char* text)
    {
        record_.replace(column - 1, qsizetype(std::strlen(text)), text);
        return *this;
    }
    // Lets a chain of At calls be compared or assigned directly as a QByteArray.
    operator QByteArray() const { return record_; }

private:
    QByteArray record_ = QByteArray(TMagW2C::kRecordLength, ' ');
};

// Inclusive 1-based columns. For example, Columns(r, 21, 24) is the 4 bytes starting at index 20.
QByteArray Columns(const QByteArray& record, int from, int to) { return record.mid(from - 1, to - from + 1); }
QByteArray Blanks(int n) { return QByteArray(n, ' '); }
Currency Cents(qint64 cents) { return Currency::FromCents(cents); }

// Every text is mixed case while the records expect upper case. It is a domestic submitter and not
// a resubmission, so the foreign group and the resubmission fields stay blank unless a test sets
// them.
void FillSubmitter(TMagW2C& w)
{
    w.SubmitterEIN = QStringLiteral("123456789");
    w.UserID = QStringLiteral("QUILL001");
    w.ResubIndicator = false;
    w.CompanyName = QStringLiteral("Quill Filing Services");
    w.CompanyLocationAddress = QStringLiteral("Suite 4");
    w.CompanyDeliveryAddress = QStringLiteral("10 Elm Street");
    w.CompanyCity = QStringLiteral("Peoria");
    w.CompanyState = QStringLiteral("IL");
    w.CompanyZip = QStringLiteral("61602");
    w.CompanyZipExt = QStringLiteral("1234");
    w.ContactName = QStringLiteral("Pat Lee");
    w.ContactPhone = QStringLiteral("3095550123");
    w.ContactPhoneExt = QStringLiteral("12");
    w.ContactEmail = QStringLiteral("pat.lee@quill.example");
    w.ContactFax = QStringLiteral("3095550199");
    w.PreparerCode = QStringLiteral("L");
}

// The contact phone and fax carry punctuation on purpose: the employer record must write only
// their digits, such as 3125550100. AgentIndicator is empty, so columns 26-35 stay blank by
// default.
void FillEmployer(TMagW2C& w)
{
    w.TaxYear = QStringLiteral("2014");
    w.EmployerEIN = QStringLiteral("361234567");
    w.AgentIndicator = QString();
    w.EstablishmentNumber = QStringLiteral("0001");
    w.EmployerName = QStringLiteral("Acme Widgets Inc");
    w.EmployerLocationAddress = QStringLiteral("Building 2");
    w.EmployerDeliveryAddress = QStringLiteral("1 Industrial Way");
    w.EmployerCity = QStringLiteral("Chicago");
    w.EmployerState = QStringLiteral("IL");
    w.EmployerZip = QStringLiteral("60601");
    w.EmployerZipExt = QStringLiteral("0042");
    w.EmploymentCode = QStringLiteral("R");
    w.KindOfEmployer = QStringLiteral("N");
    w.EmployerContactName = QStringLiteral("Dana Fox");
    w.EmployerContactPhone = QStringLiteral("(312) 555-0100");
    w.EmployerContactFax = QStringLiteral("312.555.0101");
    w.EmployerContactEmail = QStringLiteral("payroll@acme.example");
}

// OrigSSN is empty and no original names are set, so the "previously reported" SSN and name fields
// of the employee and state records stay blank unless a test fills them.
void FillEmployee(TMagW2C& w)
{
    w.OrigSSN = QString();
    w.EmployeeSSN = QStringLiteral("987654321");
    w.EmployeeFirstName = QStringLiteral("John");
    w.EmployeeMiddleName = QStringLiteral("Q");
    w.EmployeeLastName = QStringLiteral("Doe");
    w.EmployeeLocationAddress = QStringLiteral("Apt 3");
    w.EmployeeDeliveryAddress = QStringLiteral("5 Oak Ave");
    w.EmployeeCity = QStringLiteral("Springfield");
    w.EmployeeState = QStringLiteral("IL");
    w.EmployeeZip = QStringLiteral("62701");
    w.EmployeeZipExt = QStringLiteral("1111");
}

// ---- submitter and employer ----

TEST(Efw2cSubmitterRecord, DomesticCompanyFillsItsColumns)
{
    Builder w;
    FillSubmitter(w);
    const QByteArray rca = w.RCA();
    const QByteArray expected = Expected()
                                    .At(1, "RCA123456789QUILL001")
                                    .At(30, "99QUILL FILING SERVICES")
                                    .At(89, "SUITE 4")
                                    .At(111, "10 ELM STREET")
                                    .At(133, "PEORIA")
                                    .At(155, "IL616021234")
                                    .At(212, "PAT LEE")
                                    .At(239, "3095550123")
                                    .At(254, "12")
                                    .At(262, "PAT.LEE@QUILL.EXAMPLE")
                                    .At(305, "3095550199")
                                    .At(316, "L0");
    // 21-24 hold the software vendor code the SSA gave us.
    EXPECT_EQ(Columns(rca, 21, 24), EfileValues::kSsaVendorCode.toLatin1());
    // Columns 21-24 are left blank in the expected record, so they are compared separately above.
    // Here only columns 1-20 and, below, 25 to the end are compared.
    EXPECT_EQ(Columns(rca, 1, 20), Columns(expected, 1, 20));
    // mid(24) starts at index 24, which is column 25.
    EXPECT_EQ(rca.mid(24), QByteArray(expected).mid(24));
}

TEST(Efw2cSubmitterRecord, ForeignCompanyAndResubmission)
{
    Builder w;
    FillSubmitter(w);
    w.CompanyForeign = true;
    w.CompanyForeignState = QStringLiteral("Ontario");
    w.CompanyForeignPostalCode = QStringLiteral("M5V 2T6");
    w.CompanyCountryCode = QStringLiteral("CAN");
    w.ResubIndicator = true;
    w.ResubWFID = QStringLiteral("ab1234");
    const QByteArray rca = w.RCA();
    // Only the foreign group: the domestic state and ZIP stay blank.
    EXPECT_EQ(Columns(rca, 155, 171), Blanks(17));
    // 40 columns: the foreign state in 23 (7 letters + 16 blanks), the postal code in 15 (7 + 8),
    // then the country code cut to the 2 columns left, so CAN becomes CA.
    EXPECT_EQ(Columns(rca, 172, 211), "ONTARIO" + Blanks(16) + "M5V 2T6" + Blanks(8) + "CA");
    // The resubmission indicator 1 at column 317, followed by the resubmission ID in upper case at
    // 318-323.
    EXPECT_EQ(Columns(rca, 317, 323), "1AB1234");
    // 1024 − 323 = 701 blanks after the resubmission ID.
    EXPECT_EQ(Columns(rca, 324, 1024), Blanks(701));
}

TEST(Efw2cEmployerRecord, DomesticEmployerFillsItsColumns)
{
    Builder w;
    FillEmployer(w);
    w.OrigEmployerEIN = QStringLiteral("369999999");
    w.OrigEstablishmentNumber = QStringLiteral("0009");
    w.OrigEmploymentCode = QStringLiteral("H");
    w.OrigKindOfEmployer = QStringLiteral("F");
    w.EmployerContactPhoneExt = QStringLiteral("7");
    // The previously reported EIN (8-16) comes before the correct one (17-25). Each original code
    // comes before its correct one: HR at 222-223 and FN at 226-227. The phone and fax lose their
    // punctuation.
    EXPECT_EQ(w.RCE(), QByteArray(Expected()
                                      .At(1, "RCE2014369999999361234567")
                                      .At(36, "00090001ACME WIDGETS INC")
                                      .At(101, "BUILDING 2")
                                      .At(123, "1 INDUSTRIAL WAY")
                                      .At(145, "CHICAGO")
                                      .At(167, "IL606010042")
                                      .At(222, "HR")
                                      .At(226, "FNDANA FOX")
                                      .At(255, "3125550100")
                                      .At(270, "7")
                                      .At(275, "3125550101")
                                      .At(285, "PAYROLL@ACME.EXAMPLE")));
}

TEST(Efw2cEmployerRecord, AgentIndicatorAndAgentEin)
{
    // A table of agent indicators with the columns 26-35 each must produce: the indicator in 26,
    // the agent-for EIN in 27-35.
    struct Case {
        const char* indicator;
        const char* expected26to35;
    };
    const Case cases[] = {
        {"1", "1987654321"},
        {"2", "2         "},
        {"3", "3         "},
        {"X", "          "},
        {"", "          "},
    };
    // Only indicator 1 carries the agent-for EIN. Indicators 2 and 3 are written with a blank EIN,
    // and any other value leaves all ten columns blank.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.indicator);
        // A fresh writer per case, so no indicator or EIN carries over from the previous case.
        Builder w;
        FillEmployer(w);
        w.AgentIndicator = QLatin1String(c.indicator);
        w.AgentForEIN = QStringLiteral("987654321");
        EXPECT_EQ(Columns(w.RCE(), 26, 35), c.expected26to35);
    }
}

TEST(Efw2cEmployerRecord, ForeignEmployerAndTextsCutAtTheirFields)
{
    Builder w;
    FillEmployer(w);
    w.EmployerForeign = true;
    w.EmployerForeignState = QStringLiteral("British Columbia");
    w.EmployerForeignPostalCode = QStringLiteral("V6B 1A1");
    w.EmployerCountryCode = QStringLiteral("CAN");
    w.EmployerName = QString(60, QLatin1Char('n'));
    w.EmployerCity = QStringLiteral("A city whose name runs past its field");
    const QByteArray rce = w.RCE();
    // The 60-character name is cut to the 57 columns of 44-100, and the next field is left intact.
    EXPECT_EQ(Columns(rce, 44, 100), QByteArray(57, 'N'));
    EXPECT_EQ(Columns(rce, 101, 110), "BUILDING 2");
    // The city field holds 22 characters, so the text is cut to its first 22 (uppercased)
    // characters.
    EXPECT_EQ(Columns(rce, 145, 166), "A CITY WHOSE NAME RUNS");
    // The domestic state, ZIP and ZIP extension columns stay blank for a foreign employer.
    EXPECT_EQ(Columns(rce, 167, 181), Blanks(15));
    EXPECT_EQ(Columns(rce, 182, 221), "BRITISH COLUMBIA" + Blanks(7) + "V6B 1A1" + Blanks(8) + "CA");
    // OrigEmploymentCode is never set here, so the original code column is blank before R.
    EXPECT_EQ(Columns(rce, 222, 223), " R");
}

// ---- flag pairs: written only when the two values differ ----

TEST(Efw2cFlagPairs, WrittenOnlyWhenTheValuesDiffer)
{
    // A table of original and correct flags with the two characters each pair must write.
    struct Case {
        bool orig;
        bool correct;
        const char* expected;
    };
    // Equal values leave both columns blank. A difference writes the original first, then the
    // correct, as 0 or 1: false→true gives 01.
    const Case cases[] = {
        {false, false, "  "},
        {true, true, "  "},
        {false, true, "01"},
        {true, false, "10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.expected));
        Builder w;
        FillEmployer(w);
        FillEmployee(w);
        // The employer's third-party sick pay pair, at columns 224-225 of RCE.
        w.OrigThirdPartySickPay = c.orig;
        w.CorrectThirdPartySickPay = c.correct;
        EXPECT_EQ(Columns(w.RCE(), 224, 225), c.expected);

        // The three indicator pairs of the employee record, one at a time.
        const std::pair<bool TMagW2C::*, bool TMagW2C::*> pairs[] = {
            {&TMagW2C::OrigStatutoryEmployee, &TMagW2C::CorrectStatutoryEmployee},
            {&TMagW2C::OrigRetirementPlan, &TMagW2C::CorrectRetirementPlan},
            {&TMagW2C::OrigEmployeeThirdPartySickPay, &TMagW2C::CorrectEmployeeThirdPartySickPay},
        };
        // Each pair is set on a fresh writer while the other two keep their defaults, which must
        // come out blank. Each pair takes two columns starting at 1003.
        for (int i = 0; i < 3; ++i) {
            Builder e;
            FillEmployee(e);
            e.*pairs[i].first = c.orig;
            e.*pairs[i].second = c.correct;
            QByteArray indicators = Blanks(6);
            // For example, i = 1 and false→true gives "  01  " at 1003-1008.
            indicators.replace(2 * i, 2, c.expected);
            // Columns 1009-1024 are blank.
            EXPECT_EQ(Columns(e.RCW(), 1003, 1024), indicators + Blanks(16)) << "pair " << i + 1;
        }
    }
}

// ---- employee correction ----

TEST(Efw2cEmployeeRecord, FederalTaxCorrectedAlone)
{
    // Pair 2 (box 2 in the negative-amount messages) goes from 100.00 to 150.00. Every other pair
    // is zero on both sides and must stay blank.
    Builder w;
    FillEmployee(w);
    w.RCWAmounts[2] = {Cents(10000), Cents(15000)};
    // Columns 4-12 are blank for the empty original SSN, and 13-21 hold the SSN. At 266 are 11
    // digits of cents for the original (00000010000), then 11 digits for the correct amount
    // (00000015000).
    EXPECT_EQ(w.RCW(), QByteArray(Expected()
                                      .At(1, "RCW         987654321")
                                      .At(72, "JOHN")
                                      .At(87, "Q")
                                      .At(102, "DOE")
                                      .At(122, "APT 3")
                                      .At(144, "5 OAK AVE")
                                      .At(166, "SPRINGFIELD")
                                      .At(188, "IL627011111")
                                      .At(266, "0000001000000000015000")));
}

TEST(Efw2cEmployeeRecord, EachPairAtItsColumns)
{
    // Pair number -> its first column in the employee record.
    const std::pair<int, int> columns[] = {
        {1, 244},  {2, 266},  {3, 288},  {4, 310},  {5, 332},  {6, 354},  {7, 376},  {8, 420},
        {9, 706},  {10, 442}, {11, 464}, {12, 486}, {13, 508}, {14, 530}, {15, 662}, {16, 640},
        {17, 728}, {18, 618}, {19, 750}, {20, 772}, {21, 794}, {22, 816},
    };
    // The table is not in pair order: pair 9, for example, sits at 706, after pair 8 at 420.
    for (const auto& [pair, column] : columns) {
        SCOPED_TRACE(pair);
        Builder w;
        FillEmployee(w);
        // Only one value of the pair is not zero: the pair still goes whole.
        w.RCWAmounts[pair] = {Cents(pair * 100 + 1), Currency()};
        // Columns 244-1024 are 781 bytes. Only the chosen pair may fill any of them.
        QByteArray expected = Blanks(1024 - 243);
        // For example, pair 3 has an original of 301 cents, written as 00000000301.
        const QByteArray orig = QByteArray::number(pair * 100 + 1).rightJustified(11, '0');
        // column − 244 is the index within this slice. Pair 8 at 420, for example, lands at index
        // 176. The zero correct amount is still written as eleven zeros.
        expected.replace(column - 244, 22, orig + "00000000000");
        EXPECT_EQ(w.RCW().mid(243), expected);
    }
}

TEST(Efw2cEmployeeRecord, SocialSecurityTipsAloneFillOnlyTheirPair)
{
    Builder w;
    FillEmployee(w);
    // A pair is written when either side is not zero. Pairs with both sides zero leave their 22
    // columns blank, on both sides of pair 7.
    w.RCWAmounts[7] = {Cents(25000), Cents(27500)};
    const QByteArray rcw = w.RCW();
    EXPECT_EQ(Columns(rcw, 376, 397), "0000002500000000027500");
    EXPECT_EQ(Columns(rcw, 244, 375), Blanks(132));
    EXPECT_EQ(Columns(rcw, 398, 1024), Blanks(627));
}

TEST(Efw2cEmployeeRecord, DroppedFractionOfACent)
{
    Builder w;
    FillEmployee(w);
    // The correct amount is given in raw units with a fraction of a cent beyond 1234 cents. Both
    // halves of the field come out as 00000001234, so the fraction never reaches the record.
    w.RCWAmounts[1] = {Cents(1234), Currency::FromRaw(123490)};
    EXPECT_EQ(Columns(w.RCW(), 244, 265), "0000000123400000001234");
}

// The SSA reads its amount fields as digits: a negative amount on either
// side, which would be written with a minus sign, stops the run naming the
// employee and where the amount stands on the W-2c.
TEST(Efw2cEmployeeRecord, NegativeAmountStopsTheRunNamingTheEmployeeAndTheBox)
{
    // Each case names the setup, the builder to run and the text the warning must show. Most cases
    // give only the beginning of the message.
    struct Case {
        const char* name;
        std::function<void(Builder&)> set;
        QByteArray (Builder::*build)();
        const char* message;
    };
    const Case cases[] = {
        {"box 2 corrected", [](Builder& w) { w.RCWAmounts[2] = {Cents(420025), Cents(-100)}; }, &Builder::RCW,
         "The amount -1.00 of John Q Doe (SSN 987654321) in box 2 (corrected) is negative: the SSA takes no "
         "negative amounts"},
        {"box 12 code DD previously reported", [](Builder& w) { w.RCWAmounts[22] = {Cents(-5000), Currency()}; },
         &Builder::RCW, "The amount -50.00 of John Q Doe (SSN 987654321) in box 12 code DD (previously reported)"},
        {"box 8", [](Builder& w) { w.RCOAmounts[1] = {Currency(), Cents(-1)}; }, &Builder::RCO,
         "The amount -0.01 of John Q Doe (SSN 987654321) in box 8 (corrected)"},
        {"code B under a larger code A",
         [](Builder& w) {
             // The correct sum of codes A and B would be 2.99, which is not negative, yet the run
             // still stops on code B. Each amount is checked on its own, not only the sum written
             // at column 35.
             w.RCOAmounts[2] = {Cents(300), Cents(300)};
             w.RCOAmounts[3] = {Currency(), Cents(-100)};
         },
         &Builder::RCO, "The amount -1.00 of John Q Doe (SSN 987654321) in box 12 code B (corrected)"},
        {"state tax", [](Builder& w) { w.CorrectStateTax = Cents(-100); }, &Builder::RCS,
         "The amount -1.00 of John Q Doe (SSN 987654321) in box 17 (corrected)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh prompter per case: it expects exactly the one warning, answered with Ok, before
        // the builder throws EAbort.
        ui::ScriptedPrompter prompter;
        prompter.Answer(ui::Ok, QLatin1String(c.message));
        Builder w;
        FillEmployee(w);
        c.set(w);
        EXPECT_THROW((w.*c.build)(), rtl::EAbort);
        // AllAnswered shows the warning was actually shown. An empty unexpected list shows that no
        // other prompt appeared.
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(prompter.unexpected.empty());
    }
}

TEST(Efw2cEmployeeRecord, OriginalNamesAndSsnAndTheBlankCorrectSsn)
{
    Builder w;
    FillEmployee(w);
    // The original SSN goes in 4-12. The correct SSN, given as three blanks, is treated as blank
    // and written as nine zeros in 13-21.
    w.OrigSSN = QStringLiteral("987654320");
    w.OrigFirstName = QStringLiteral("Jon");
    w.OrigMiddleName = QStringLiteral("R");
    w.OrigLastName = QStringLiteral("Dough");
    w.EmployeeSSN = QStringLiteral("   ");
    // The original first name takes 15 columns (22-36), the middle 15 (37-51) and the last 20
    // (52-71): 9 + 9 + 15 + 15 + 20 = 68 columns.
    EXPECT_EQ(Columns(w.RCW(), 4, 71), "987654320000000000JON" + Blanks(12) + "R" + Blanks(14) + "DOUGH" +
                                           Blanks(15));
}

TEST(Efw2cEmployeeRecord, ForeignEmployee)
{
    Builder w;
    FillEmployee(w);
    w.EmployeeForeign = true;
    w.EmployeeForeignState = QStringLiteral("Quebec");
    w.EmployeeForeignPostalCode = QStringLiteral("H2X 1Y4");
    w.EmployeeCountryCode = QStringLiteral("CAN");
    // 56 columns: 16 blank domestic ones, then the foreign state in 23 (6 letters + 17 blanks),
    // the postal code in 15, and CA for CAN.
    EXPECT_EQ(Columns(w.RCW(), 188, 243), Blanks(16) + "QUEBEC" + Blanks(17) + "H2X 1Y4" + Blanks(8) + "CA");
}

// ---- employee optional ----

TEST(Efw2cOptionalRecord, UncollectedTaxOnTipsGoesAsOneSum)
{
    // Codes A and B corrected from 10.00 and 5.00 to nothing.
    Builder w;
    FillEmployee(w);
    // Pairs 2 and 3 are added before writing: 10.00 + 5.00 gives 1500 cents on the original side
    // and 0 on the correct side, all at column 35. The optional record carries no SSN or name.
    w.RCOAmounts[2] = {Cents(1000), Currency()};
    w.RCOAmounts[3] = {Cents(500), Currency()};
    EXPECT_EQ(w.RCO(), QByteArray(Expected().At(1, "RCO").At(35, "0000000150000000000000")));
}

TEST(Efw2cOptionalRecord, EachPairAtItsColumns)
{
    // Pair number -> its first column in the optional record (2 and 3 share 35).
    const std::pair<int, int> columns[] = {
        {1, 13}, {2, 35}, {3, 35}, {4, 123}, {5, 145}, {6, 57}, {7, 79}, {8, 101}, {9, 167}, {10, 189}, {11, 211},
    };
    for (const auto& [pair, column] : columns) {
        SCOPED_TRACE(pair);
        Builder w;
        // No employee is filled and only the correct side is set. The original side is still
        // written as eleven zeros, and pairs 2 and 3 land in the same 22 columns.
        w.RCOAmounts[pair] = {Currency(), Cents(pair)};
        QByteArray expected = Blanks(1024);
        expected.replace(0, 3, "RCO");
        const QByteArray correct = QByteArray::number(pair).rightJustified(11, '0');
        expected.replace(column - 1, 22, "00000000000" + correct);
        EXPECT_EQ(w.RCO(), expected);
    }
}

// ---- state ----

TEST(Efw2cStateRecord, AllSixAmountsGoEvenWhenZero)
{
    Builder w;
    FillEmployee(w);
    // The state code appears twice: at 4-5 and again at 396.
    w.StateNumericCode = QStringLiteral("17");
    w.CorrectLocalWages = Cents(123456);
    // The two state wage and two state tax amounts follow the second 17 as four runs of eleven
    // zeros. The two local wage amounts at 464 are written even though only the correct one is
    // set. The name and address sit 12 columns later than in RCW.
    EXPECT_EQ(w.RCS(), QByteArray(Expected()
                                      .At(1, "RCS17")
                                      .At(25, "987654321")
                                      .At(84, "JOHN")
                                      .At(99, "Q")
                                      .At(114, "DOE")
                                      .At(134, "APT 3")
                                      .At(156, "5 OAK AVE")
                                      .At(178, "SPRINGFIELD")
                                      .At(200, "IL627011111")
                                      .At(396, "1700000000000000000000000000000000000000000000")
                                      .At(464, "0000000000000000123456")));
}

TEST(Efw2cStateRecord, OriginalsForeignAddressAndBlankCorrectSsn)
{
    Builder w;
    FillEmployee(w);
    w.StateNumericCode = QStringLiteral("06");
    // The taxing entity code is written uppercased at 6-9, and the rest of 6-15 is blank.
    w.TaxingEntityCode = QStringLiteral("ab12");
    w.OrigSSN = QStringLiteral("987654320");
    w.EmployeeSSN.clear();
    w.OrigFirstName = QStringLiteral("Jon");
    w.OrigLastName = QStringLiteral("Dough");
    w.EmployeeForeign = true;
    w.EmployeeForeignState = QStringLiteral("Quebec");
    w.EmployeeForeignPostalCode = QStringLiteral("H2X 1Y4");
    w.EmployeeCountryCode = QStringLiteral("CAN");
    w.OrigStateWages = Cents(500000);
    w.CorrectStateWages = Cents(550000);
    w.OrigStateTax = Cents(25000);
    w.CorrectStateTax = Cents(100);
    const QByteArray rcs = w.RCS();
    EXPECT_EQ(Columns(rcs, 1, 15), "RCS06AB12      ");
    // As in RCW: the original SSN, then the blank correct SSN written as nine zeros.
    EXPECT_EQ(Columns(rcs, 16, 33), "987654320000000000");
    // Original first name in 34-48, the unset original middle name blank in 49-63, original last
    // name in 64-83.
    EXPECT_EQ(Columns(rcs, 34, 83), "JON" + Blanks(27) + "DOUGH" + Blanks(15));
    // No country code in this record.
    EXPECT_EQ(Columns(rcs, 200, 395), Blanks(16) + "QUEBEC" + Blanks(17) + "H2X 1Y4" + Blanks(150));
    // The state code, then the original and correct state wages, then the original and correct
    // state tax, 11 digits each.
    EXPECT_EQ(Columns(rcs, 396, 441), QByteArray("06"
                                                 "00000500000"
                                                 "00000550000"
                                                 "00000025000"
                                                 "00000000100"));
}

// ---- totals and final ----

TEST(Efw2cTotals, EmployeePairsAddUpWrittenOrNot)
{
    Builder w;
    FillEmployee(w);
    w.RCWAmounts[2] = {Cents(10000), Cents(15000)};
    w.RCWAmounts[7] = {Currency(), Currency()};  // not written, adds nothing
    // The first build adds 100.00 / 150.00 for pair 2. Pair 7 is zero on both sides here, so it is
    // not written.
    w.RCW();
    w.RCWAmounts[2] = {Cents(5000), Cents(5000)};
    w.RCWAmounts[7] = {Cents(100), Cents(300)};
    // After the second build, pair 2 totals 150.00 / 200.00 and pair 7 totals 1.00 / 3.00.
    w.RCW();
    // RCT writes RCWCount as given, in 7 digits at 4-10. Here it is set directly.
    w.RCWCount = 2;
    const QByteArray rct = w.RCT();
    // Totals take 15 digits per side, so each pair fills 30 columns.
    EXPECT_EQ(rct, QByteArray(Expected()
                                  .At(1, "RCT0000002")
                                  .At(41, "000000000015000000000000020000")
                                  .At(191, "000000000000100000000000000300")));
    // Pair 9 (code C) was never written: its columns stay blank.
    EXPECT_EQ(Columns(rct, 641, 670), Blanks(30));
}

TEST(Efw2cTotals, EachTotalsPairAtItsColumns)
{
    const std::pair<int, int> columns[] = {
        {1, 11},   {2, 41},   {3, 71},   {4, 101},  {5, 131},  {6, 161},  {7, 191},  {8, 251},
        {9, 641},  {10, 281}, {11, 311}, {12, 341}, {13, 371}, {14, 401}, {15, 581}, {16, 551},
        {17, 671}, {18, 521}, {19, 701}, {20, 731}, {21, 761}, {22, 791},
    };
    for (const auto& [pair, column] : columns) {
        SCOPED_TRACE(pair);
        Builder w;
        // The totals are set directly, without any RCW build, so the count at 4-10 stays 0000000.
        w.RCTTotals[pair] = {Cents(pair), Cents(1000 + pair)};
        QByteArray expected = Blanks(1024);
        expected.replace(0, 10, "RCT0000000");
        expected.replace(column - 1, 30,
                         QByteArray::number(pair).rightJustified(15, '0') +
                             QByteArray::number(1000 + pair).rightJustified(15, '0'));
        EXPECT_EQ(w.RCT(), expected);
    }
}

TEST(Efw2cTotals, OptionalPairsAddUpAndGoInTheirOrder)
{
    Builder w;
    // Each pair n holds n cents original and 100 × n cents correct. The writer is not filled, yet
    // RCO still adds into the sums.
    for (int i = 1; i <= 11; ++i)
        w.RCOAmounts[i] = {Cents(i), Cents(100 * i)};
    w.RCO();
    // Two builds double every sum. Pair 6, for example, becomes 12 / 1200.
    w.RCO();
    w.RCOCount = 2;
    const QByteArray rcu = w.RCU();
    // Pair n doubled, as 15 digits each side; 2 and 3 as one sum.
    const auto pair = [](int orig, int correct) {
        return QByteArray::number(orig).rightJustified(15, '0') + QByteArray::number(correct).rightJustified(15, '0');
    };
    EXPECT_EQ(Columns(rcu, 1, 10), "RCU0000002");
    QByteArray pairs;
    // The order of pairs in RCU is not their numeric order: 1, then 2 and 3 as one sum, then 6, 7,
    // 8, 4, 5, 9, 10, 11. That is ten 30-column groups filling 11-310.
    for (int n : {1, 6, 7, 8, 4, 5, 9, 10, 11}) {
        pairs += pair(2 * n, 200 * n);
        if (n == 1)
            pairs += pair(2 * (2 + 3), 200 * (2 + 3));
    }
    EXPECT_EQ(Columns(rcu, 11, 310), pairs);
    EXPECT_EQ(Columns(rcu, 311, 1024), Blanks(714));
}

TEST(Efw2cFinalRecord, CarriesTheFileCount)
{
    Builder w;
    // The count is written in 9 digits at 4-12, so 1234 becomes 000001234.
    w.FileRCWCount = 1234;
    EXPECT_EQ(w.RCF(), QByteArray(Expected().At(1, "RCF000001234")));
}

// ---- amounts too long for their field ----

TEST(Efw2cAmounts, TooLongStopsTheRunNamingTheEmployeeOrEmployer)
{
    // One prompter serves all three blocks. Each expected warning is queued just before the build
    // that must raise it.
    ui::ScriptedPrompter prompter;
    const Currency huge = Currency::FromCents(123456789012);  // 1,234,567,890.12: 12 digits of cents
    {
        Builder w;
        FillEmployee(w);
        // Pair 5 has an 11-digit field per side, and 12 digits of cents do not fit.
        w.RCWAmounts[5] = {Currency(), huge};
        prompter.Answer(ui::Ok, QStringLiteral("The amount 1234567890.12 of John Q Doe (SSN 987654321)"));
        EXPECT_THROW(w.RCW(), rtl::EAbort);
    }
    {
        Builder w;
        FillEmployee(w);
        // With the correct SSN blank, the state record's message names the original SSN instead.
        w.EmployeeSSN.clear();
        w.OrigSSN = QStringLiteral("987654320");
        w.CorrectStateTax = huge;
        prompter.Answer(ui::Ok, QStringLiteral("The amount 1234567890.12 of John Q Doe (SSN 987654320)"));
        EXPECT_THROW(w.RCS(), rtl::EAbort);
    }
    {
        Builder w;
        FillEmployer(w);
        // 16 digits of cents exceed the 15-digit totals field. This message says "total" and names
        // the employer and EIN, not an employee.
        w.RCTTotals[1] = {Currency::FromCents(1234567890123456), Currency()};
        prompter.Answer(ui::Ok, QStringLiteral("The total 12345678901234.56 of Acme Widgets Inc (EIN 361234567)"));
        EXPECT_THROW(w.RCT(), rtl::EAbort);
    }
    // Within its field the largest amount still goes.
    Builder w;
    // Eleven 9s exactly fill an 11-digit field, so no warning is raised and the amount is written
    // in full.
    w.RCOAmounts[1] = {Currency::FromCents(99999999999), Currency()};
    EXPECT_EQ(Columns(w.RCO(), 13, 34), "9999999999900000000000");
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
}

// ---- whole files ----

// Runs of the W-2c window's Electronic Reporting command in a folder of their own.
class Efw2cFile : public ::testing::Test {
protected:
    using Employee = std::function<void(TMagW2C&)>;

    // One run: named, opened (an existing file appended to), the submitter
    // and employer written, then each employee with its optional and state
    // records as the window writes them, finished and closed.
    void Run(const std::function<void(TMagW2C&)>& employer, const std::vector<Employee>& employees)
    {
        // The append dialog is scripted only when the file already exists: its Append button is
        // clicked and the dialog's result is returned. The first run in a fresh folder sees no
        // dialog.
        ui::ScriptedModalRunner runner;
        if (QFile::exists(FileName()))
            runner.Then(QStringLiteral("frmAppend"), [](QDialog* d) {
                static_cast<TfrmAppend*>(d)->bAppend->click();
                return d->result();
            });
        // A new writer per run, so sums and counts start fresh while the file on disk may already
        // hold an earlier run.
        TMagW2C w;
        testsupport::OpenToWrite(w, dir.path());
        FillSubmitter(w);
        FillEmployer(w);
        employer(w);
        w.WriteRCA();
        w.WriteRCE();
        // The same writer carries every employee, so each one is refilled and both amount arrays
        // are zeroed first. Without that, one employee's amounts would be written again for the
        // next.
        for (const Employee& fill : employees) {
            FillEmployee(w);
            w.RCWAmounts.fill(CurrencyPair());
            w.RCOAmounts.fill(CurrencyPair());
            // Cleared so a state record is written only for an employee whose fill sets a state
            // code.
            w.StateNumericCode.clear();
            fill(w);
            w.WriteRCW();
            // The optional record is written only when some optional pair is not zero.
            if (std::any_of(w.RCOAmounts.begin(), w.RCOAmounts.end(), [](const CurrencyPair& p) { return !p.IsZero(); }))
                w.WriteRCO();
            if (!w.StateNumericCode.isEmpty())
                w.WriteRCS();
        }
        // In the sizes below, these two calls add two records after the employee records.
        w.FinishFile();
        w.CloseFile();
    }

    QString FileName() const { return dir.filePath(QStringLiteral("W2REPORT")); }

    // Keeps the employer exactly as FillEmployer leaves it.
    static void Acme(TMagW2C&) {}
    static void FederalTaxOnly(TMagW2C& w) { w.RCWAmounts[2] = {Cents(10000), Cents(15000)}; }

    // Fixture members: the prompter collects any prompt no test expected, and the temporary folder
    // holds W2REPORT for a single test.
    ui::ScriptedPrompter prompter;
    QTemporaryDir dir;
};

TEST_F(Efw2cFile, OneCorrectionOfTheFederalTax)
{
    Run(Acme, {FederalTaxOnly});
    const QByteArray bytes = testsupport::ReadFile(FileName());
    // 5128 = 4 × 1026 + 1024: five records (RCA, RCE, RCW and the two added at finish), each with
    // two line-end bytes except the last.
    EXPECT_EQ(bytes.size(), 5128);
    EXPECT_EQ(testsupport::CompareWithGolden(bytes, QStringLiteral("wagefile/efw2c_federal_tax.txt")), QString());
}

TEST_F(Efw2cFile, SecondEmployerAppendedWithOptionalStateAndFlagPair)
{
    Run(Acme, {FederalTaxOnly});
    // The second run finds W2REPORT and appends to it through the scripted dialog.
    Run(
        [](TMagW2C& w) {
            w.EmployerEIN = QStringLiteral("362222222");
            w.EstablishmentNumber = QStringLiteral("0002");
            w.EmployerName = QStringLiteral("Beta Services LLC");
        },
        {[](TMagW2C& w) {
            w.EmployeeSSN = QStringLiteral("123121234");
            w.EmployeeFirstName = QStringLiteral("Mary");
            w.EmployeeMiddleName.clear();
            w.EmployeeLastName = QStringLiteral("O'Brien");
            w.OrigStatutoryEmployee = false;
            w.CorrectStatutoryEmployee = true;
            w.RCWAmounts[1] = {Cents(100000), Cents(120000)};
            w.RCOAmounts[1] = {Currency(), Cents(5000)};
            w.RCOAmounts[2] = {Cents(1000), Currency()};
            w.RCOAmounts[3] = {Cents(500), Currency()};
            w.StateNumericCode = QStringLiteral("17");
            w.OrigStateWages = Cents(100000);
            w.CorrectStateWages = Cents(120000);
            w.OrigStateTax = Cents(5000);
            w.CorrectStateTax = Cents(6000);
        }});
    const QByteArray bytes = testsupport::ReadFile(FileName());
    // Eleven records after the second run, each 1026 bytes except the last, which has no line end.
    EXPECT_EQ(bytes.size(), 10 * 1026 + 1024);
    EXPECT_EQ(testsupport::CompareWithGolden(bytes, QStringLiteral("wagefile/efw2c_appended.txt")), QString());
}

TEST_F(Efw2cFile, AmountTooLongStopsTheRunWithNothingWritten)
{
    const Employee huge = [](TMagW2C& w) { w.RCWAmounts[3] = {Currency(), Currency::FromCents(123456789012)}; };
    // A new file is not made at all.
    prompter.Answer(ui::Ok, QStringLiteral("The amount 1234567890.12 of John Q Doe (SSN 987654321)"));
    // WriteRCA, WriteRCE and the first employee's WriteRCW have already run when the second
    // employee's amount stops the run, yet no file is left at all.
    EXPECT_THROW(Run(Acme, {FederalTaxOnly, huge}), rtl::EAbort);
    EXPECT_FALSE(QFile::exists(FileName()));

    // An appended one is left as it was.
    Run(Acme, {FederalTaxOnly});
    const QByteArray before = testsupport::ReadFile(FileName());
    prompter.Answer(ui::Ok, QStringLiteral("The amount 1234567890.12 of John Q Doe (SSN 987654321)"));
    // This time the append dialog is answered before the failure, and the existing bytes must come
    // through unchanged.
    EXPECT_THROW(Run(Acme, {FederalTaxOnly, huge}), rtl::EAbort);
    EXPECT_EQ(testsupport::ReadFile(FileName()), before);
    // Both queued warnings were shown, and nothing else was prompted.
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(prompter.unexpected.empty());
}

}  // namespace
}  // namespace efw2c_layouts_test

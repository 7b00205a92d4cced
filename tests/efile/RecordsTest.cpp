// The records as the writer builds them: field placement and cutting, the
// amount and date encodings, and the columns of the T, A and B records that
// the Parts' edge cases name. Whole files are compared in TransmittalTest.
#include "efile/MagBase.h"
#include "efile/MagMedia.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"

#include <QDate>
#include <gtest/gtest.h>

namespace records_test {
namespace {

// The writer's protected builders, opened up for the checks below.
template <typename Writer>
class Probe : public Writer {
public:
    using TMagBase::BlankRecord;
    using TMagBase::BuildARecord;
    using TMagBase::BuildTRecord;
    using TMagBase::PutAmount;
    using TMagBase::PutDate;
    using TMagBase::PutField;
    using TMagBase::Record;
    using TMagBase::PayerTotals;
    using TMagBase::StateTotals;

    // Builds the payee record and returns a copy of it. Each call also adds to the payer and state
    // totals, as the last test counts.
    QString B()
    {
        this->BuildBRecord();
        return Record;
    }
    // from and to are 1-based inclusive columns of the record last built.
    QString Columns(int from, int to) const { return Record.mid(from - 1, to - from + 1); }
};

TEST(RecordFields, TextIsUpperCasedAndCutAtItsField)
{
    Probe<TMagBase> p;
    p.BlankRecord();
    // The length argument cuts the text to four characters, so columns 10 to 13 get ABCD and
    // columns 9 and 14 stay blank. With no length, the whole text is written.
    p.PutField(10, QStringLiteral("abcdef"), 4);
    p.PutField(20, QStringLiteral("pat.lee@quill.example"));
    // At column 748 exactly three columns remain, so the text ends on the record's last column.
    p.PutField(748, QStringLiteral("xyz"));
    EXPECT_EQ(p.Record.size(), 750);
    EXPECT_EQ(p.Columns(9, 14), QStringLiteral(" ABCD "));
    EXPECT_EQ(p.Columns(20, 40), QStringLiteral("PAT.LEE@QUILL.EXAMPLE"));
    EXPECT_EQ(p.Columns(748, 750), QStringLiteral("XYZ"));
    // A field that starts past column 750 writes nothing, and the record keeps its length.
    p.PutField(751, QStringLiteral("beyond"));
    EXPECT_EQ(p.Record.size(), 750);
}

TEST(RecordFields, AmountsAreWholeCentsRightJustified)
{
    struct Case {
        int64_t raw;   // ten-thousandths
        int width;
        const char* expected;
    };
    // -5000 ten-thousandths is 50 cents, written as the sign and eleven digits. 123456789 is
    // 1234567 whole cents, padded to 18.
    const Case cases[] = {
        {123490, 12, "000000001234"},          // 12.349: the fraction of a cent dropped
        {-5000, 12, "-00000000050"},           // -0.50
        {-123400, 12, "-00000001234"},         // -12.34
        {0, 12, "000000000000"},
        {99999999999900, 12, "999999999999"},  // the largest amount of 12 digits
        {123456789, 18, "000000000001234567"},
    };
    for (const Case& c : cases) {
        Probe<TMagBase> p;
        p.BlankRecord();
        p.PutAmount(55, c.width, Currency::FromRaw(c.raw));
        EXPECT_EQ(p.Columns(55, 54 + c.width), QLatin1String(c.expected)) << c.raw;
    }
}

TEST(RecordFields, AmountWithMoreDigitsThanItsFieldStopsTheRun)
{
    ui::ScriptedPrompter prompter;
    // 10^12 cents needs 13 digits, and -10^11 needs a sign and 12. Neither fits 12 columns, so
    // each must raise the prompt, throw EAbort and leave the field blank.
    for (int64_t cents : {1000000000000LL, -100000000000LL}) {
        Probe<TMagBase> p;
        p.BlankRecord();
        p.PayerName = QStringLiteral("Acme");
        p.PayerTIN = QStringLiteral("361234567");
        // The scripted answer expects the prompt text to name the payer with its TIN in this form.
        prompter.Answer(ui::Ok, QStringLiteral("Acme (TIN 361234567)"));
        EXPECT_THROW(p.PutAmount(16, 12, Currency::FromCents(cents)), rtl::EAbort) << cents;
        EXPECT_EQ(p.Columns(16, 27), QString(12, QLatin1Char(' ')));
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST(RecordFields, DatesOnlyWhenSet)
{
    Probe<TMagBase> p;
    p.BlankRecord();
    p.PutDate(1, QDate(2014, 3, 7));
    p.PutDate(20, QDate());
    // The checks expect columns 20 to 37 blank, so neither the null QDate at column 20 nor the
    // date at column 30 writes anything.
    p.PutDate(30, QDate(1899, 12, 30));
    EXPECT_EQ(p.Columns(1, 8), QStringLiteral("20140307"));
    EXPECT_EQ(p.Columns(20, 37), QString(18, QLatin1Char(' ')));
}

TEST(TransmitterRecord, PriorYearAndTestFileIndicators)
{
    // Each flag is checked off and on. P in column 6 and T1 in columns 28 and 29 appear only when
    // it is on, while columns 500 to 507 and the line end stay the same either way.
    for (bool on : {false, true}) {
        Probe<TMagBase> p;
        p.PriorYear = on;
        p.TestFile = on;
        p.ForeignEntity = on;
        p.BuildTRecord();
        EXPECT_EQ(p.Columns(6, 6), on ? QStringLiteral("P") : QStringLiteral(" "));
        EXPECT_EQ(p.Columns(28, 29), on ? QStringLiteral("T1") : QStringLiteral("  "));
        EXPECT_EQ(p.Columns(500, 507), QStringLiteral("00000001"));
        EXPECT_EQ(p.Columns(518, 536), QStringLiteral("VQUILLANT SOFTWARE "));
        EXPECT_EQ(p.Columns(749, 750), QStringLiteral("\r\n"));
    }
}

TEST(PayerRecord, TypeOfReturnAndAmountCodes)
{
    // The two forms write different fixed texts in columns 26 to 43. Column 133 of the MISC record
    // holds 0 here and 1 in the next test, where TransferAgent is set.
    Probe<TMag1099K> k;
    k.BuildARecord();
    EXPECT_EQ(k.Columns(26, 43), QStringLiteral("MC12456789ABCDEFG "));
    Probe<TMag1099MISC> misc;
    misc.BuildARecord();
    EXPECT_EQ(misc.Columns(26, 43), QStringLiteral("A 12345678ABCDE   "));
    EXPECT_EQ(misc.Columns(133, 133), QStringLiteral("0"));
}

TEST(PayerRecord, ForeignAddressAndPhoneDigits)
{
    Probe<TMag1099MISC> p;
    p.PayerForeign = true;
    p.PayerForeignAddress = QStringLiteral("Toronto ON M5V 2T6 Canada");
    p.PayerCity = QStringLiteral("not written");
    p.PayerState = QStringLiteral("ZZ");
    p.PayerPhone = QStringLiteral("(312) 555-0100 ext. 12");
    p.TransferAgent = true;
    p.BuildARecord();
    // Column 52 is 1 for a foreign payer. The foreign address fills columns 174 to 224, and the
    // PayerCity text does not appear there.
    EXPECT_EQ(p.Columns(52, 52), QStringLiteral("1"));
    EXPECT_EQ(p.Columns(133, 133), QStringLiteral("1"));
    EXPECT_EQ(p.Columns(174, 224), QStringLiteral("TORONTO ON M5V 2T6 CANADA").leftJustified(51));
    // Only the phone's digits are kept, extension included, and BuildARecord also stores them back
    // into PayerPhone.
    EXPECT_EQ(p.Columns(225, 239), QStringLiteral("312555010012   "));
    EXPECT_EQ(p.PayerPhone, QStringLiteral("312555010012"));
}

TEST(PayeeRecord, NameControlIsCleanedAndStoredBack)
{
    struct Case {
        const char* given;
        const char* cleaned;
    };
    // The apostrophe and Ñ become blanks, and leading hyphens are dropped while & and a trailing
    // hyphen stay. The cleaned text is written to columns 7 to 10 and stored back in NameControl.
    const Case cases[] = {{"o'br", "O BR"}, {"--ab", "AB"}, {"a&b-", "A&B-"}, {"Ñoz", " OZ"}};
    for (const Case& c : cases) {
        Probe<TMag1099MISC> p;
        p.NameControl = QString::fromUtf8(c.given);
        const QString record = p.B();
        EXPECT_EQ(p.NameControl, QString::fromUtf8(c.cleaned)) << c.given;
        EXPECT_EQ(record.mid(6, 4), QString::fromUtf8(c.cleaned).leftJustified(4)) << c.given;
    }
}

TEST(PayeeRecord, TinTypeAccountAndForeignAddress)
{
    Probe<TMag1099MISC> p;
    p.TINType = QStringLiteral("EIN");
    p.AccountNumber = QStringLiteral("ACCOUNT-NUMBER-LONGER-THAN-TWENTY");
    p.OfficeCode = QStringLiteral("of12");
    p.PayeeForeign = true;
    p.PayeeForeignAddress = QStringLiteral("12 Rue Cler 75007 Paris France");
    p.PayeeCity = QStringLiteral("not written");
    p.PayeeName = QString(45, QLatin1Char('n'));
    p.B();
    EXPECT_EQ(p.Columns(11, 11), QStringLiteral("1"));
    // The account number is cut to 20 columns, 21 to 40, and the office code follows, upper-cased,
    // at 41 to 44.
    EXPECT_EQ(p.Columns(21, 44), QStringLiteral("ACCOUNT-NUMBER-LONGEOF12"));
    EXPECT_EQ(p.Columns(247, 247), QStringLiteral("1"));
    // The 45-character name is cut to the 40 columns 248 to 287, leaving column 288 blank.
    EXPECT_EQ(p.Columns(248, 288), QString(40, QLatin1Char('N')) + QLatin1Char(' '));
    EXPECT_EQ(p.Columns(448, 499), QStringLiteral("12 RUE CLER 75007 PARIS FRANCE").leftJustified(52));

    // EIN gives 1 in column 11 and SSN gives 2, while N/A leaves it blank.
    for (const char* type : {"SSN", "N/A"}) {
        Probe<TMag1099MISC> q;
        q.TINType = QLatin1String(type);
        q.B();
        EXPECT_EQ(q.Columns(11, 11), QLatin1String(type) == QLatin1String("SSN") ? QStringLiteral("2")
                                                                               : QStringLiteral(" "));
    }
}

TEST(PayeeRecord, NegativeAmountsArePositiveExceptOn1099BAnd1099Q)
{
    // On the MISC form a negative amount is written and totaled without its sign, while the Q form
    // keeps the minus in both.
    const Currency minus = Currency::FromCents(-1234);
    Probe<TMag1099MISC> misc;
    misc.Amounts[2] = minus;
    misc.B();
    EXPECT_EQ(misc.Columns(67, 78), QStringLiteral("000000001234"));
    EXPECT_EQ(misc.PayerTotals[2], Currency::FromCents(1234));

    Probe<TMag1099Q> q;
    q.Amounts[2] = minus;
    q.B();
    EXPECT_EQ(q.Columns(67, 78), QStringLiteral("-00000001234"));
    EXPECT_EQ(q.PayerTotals[2], minus);
}

TEST(PayeeRecord, StateTotalsCountPayeesOfTheirCode)
{
    // Two builds with state code 6 give these totals. Row 0 counts the payees, 2. Row 1 sums
    // amount 1 to 20 dollars. Rows 17 and 18 sum state and local withholding to 4 and 2.
    Probe<TMag1099MISC> p;
    p.CFSFStateCode = 6;
    p.Amounts[1] = Currency::FromDollars(10);
    p.StateTaxWithheld = Currency::FromDollars(2);
    p.LocalTaxWithheld = Currency::FromDollars(1);
    p.B();
    p.B();
    const auto& row = p.StateTotals[6];
    EXPECT_EQ(row[0], Currency::FromDollars(2));
    EXPECT_EQ(row[1], Currency::FromDollars(20));
    EXPECT_EQ(row[17], Currency::FromDollars(4));
    EXPECT_EQ(row[18], Currency::FromDollars(2));
    // After two builds the record carries 00000002 in columns 500 to 507, where the T record had
    // 00000001.
    EXPECT_EQ(p.Columns(500, 507), QStringLiteral("00000002"));
}

}  // namespace
}  // namespace records_test

// The payee record of every form type: the whole record of one payee per form
// against records built by hand from the layout (tests/golden/efile/
// payee-tails.txt, one 750-byte record per form in the order of the table
// below), the writer of each type of return, and the edge cases of the tails:
// which forms keep a negative amount, the name control, fields cut at their
// width, the CUSIP, the 1099-R percentage, whole shares, the foreign insured
// and the state totals.
#include "common/TestSupport.h"
#include "efile/MagMedia.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/Prompter.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>
#include <typeinfo>

// Named, so that the folder's unity build keeps these helpers apart from other files'.
namespace tails_test {
namespace {

// Builds one payee record without a file: BuildBRecord and the record are the
// writer's own, reached from a subclass.
template <class Writer>
class Probe : public Writer {
public:
    // Calls the writer's own BuildBRecord and hands back the Record it fills, so a payee record
    // can be checked without opening a file; TheInsuredsOwnAddressDecidesItsLayout builds one
    // probe twice after changing its flags.
    QString Build()
    {
        this->BuildBRecord();
        return this->Record;
    }
    // Exposes PayerTotals, the 17 amounts the payee records add up for the payer;
    // NegativeAmountsStayOnlyOnTheFormsThatReportLosses reads index 1, the box 1 total, to see
    // whether a loss stayed negative.
    const std::array<Currency, 17>& Totals() const { return this->PayerTotals; }
    // Exposes one row of StateTotals, indexed by combined federal/state code; the tests read rows
    // 0 to 100, and within a row index 0 as the payee count (one payee shows as
    // Currency::FromDollars(1)), 1 as box 1, 17 as state tax and 18 as local tax.
    const std::array<Currency, 19>& StateRow(int row) const { return this->StateTotals[row]; }
};

// Dereferences the parse result without a check, so it takes only the literal amounts written in
// these tests; a text such as "99.999" keeps a fraction of a cent for the record to deal with.
Currency Money(const char* text) { return *Currency::Parse(QLatin1String(text)); }

// The payee every case of the table shares (the common columns of the golden records).
void FillPayee(TMagBase& w)
{
    // Every probe starts from this one payee, so the golden records share their common columns and
    // each edge test changes only the field it looks at; the amounts fill indexes 1, 3 and 10,
    // with the negative one at 3.
    w.PayeeYear = QStringLiteral("2014");
    w.CorrectedIndicator = QStringLiteral("G");
    w.NameControl = QStringLiteral("SMIT");
    w.TINType = QStringLiteral("SSN");
    w.PayeeTIN = QStringLiteral("123456789");
    w.AccountNumber = QStringLiteral("ACCT-001");
    w.Amounts[1] = Money("1234.56");
    w.Amounts[3] = Money("-25.50");
    w.Amounts[10] = Money("99.999");
    w.PayeeName = QStringLiteral("John Smith");
    w.PayeeName2 = QStringLiteral("dba Smith Hauling");
    w.PayeeAddress = QStringLiteral("12 Elm Street");
    w.PayeeCity = QStringLiteral("Springfield");
    w.PayeeState = QStringLiteral("IL");
    w.PayeeZip = QStringLiteral("627011234");
    w.StateTaxWithheld = Money("12.34");
    w.LocalTaxWithheld = Money("5.00");
    // Code 17 is the shared default; StateTotalsCountOnlyReturnsWithACode overwrites it and then
    // checks that row 17 stays empty, so only the code in place when the record is built is
    // counted.
    w.CFSFStateCode = 17;
}

// The special data of the forms in the table that set it; the 1099-LTC test shows that form leaves
// those columns blank.
const QString kSpecial = QStringLiteral("Special entry 1");

template <class Writer>
std::function<QString()> Case(std::function<void(Writer&)> fill)
{
    // The builder runs each time it is called: a fresh Probe, the shared payee first and the
    // form's own fields after, so a form can overwrite a common field and nothing carries over
    // between calls.
    return [fill] {
        Probe<Writer> w;
        FillPayee(w);
        fill(w);
        return w.Build();
    };
}

// Pairs a type-of-return code with the writer class CreateWriter must make for it and with the
// builder of that form's record.
struct TailCase {
    const char* typeOfReturn;
    const std::type_info& writer;
    std::function<QString()> build;
};

const std::vector<TailCase>& TailCases()
{
    // Built once on first use; the order of rows must match the order of records in
    // payee-tails.txt, because record i is compared with the 750 bytes at offset 750 * i.
    static const std::vector<TailCase> cases = {
        {"3", typeid(TMag1098), Case<TMag1098>([](auto& w) { w.SpecialData = kSpecial; })},
        {"X", typeid(TMag1098C), Case<TMag1098C>([](auto& w) {
             w.TransactionIndicator = true;
             w.TransferBelowFairMarketValue = true;
             w.VehicleYear = QStringLiteral("2009");
             w.VehicleMake = QStringLiteral("Toyota");
             w.VehicleModel = QStringLiteral("Camry LE");
             w.VehicleIdentification = QStringLiteral("1HGCM82633A004352");
             w.VehicleDescription = QStringLiteral("Blue sedan with minor scratches on the rear door");
             w.DateOfContribution = QDate(2014, 3, 15);
             w.IntangibleReligiousBenefits = true;
             w.DateOfSale = QDate(2014, 6, 1);
             w.GoodsAndServices = QStringLiteral("Dinner and tickets for two");
         })},
        {"2", typeid(TMag1098E), Case<TMag1098E>([](auto& w) { w.OriginationFeesIndicator = true; })},
        {"8", typeid(TMag1098T), Case<TMag1098T>([](auto& w) {
             w.HalfTimeStudent = true;
             w.AcademicPeriodIndicator = true;
             w.ReportingMethodChanged = true;
             w.SpecialData = kSpecial;
         })},
        {"4", typeid(TMag1099A), Case<TMag1099A>([](auto& w) {
             w.PersonalLiability = true;
             w.AcquisitionDate = QDate(2014, 2, 28);
             w.PropertyDescription = QStringLiteral("Lot 7 Block 3 Riverside Subdivision Parcel 00412");
         })},
        {"B", typeid(TMag1099B), Case<TMag1099B>([](auto& w) {
             w.SecondTINNotice = true;
             w.NoncoveredSecurity = true;
             w.BasisReported = true;
             w.ShortTerm = true;
             w.LongTerm = true;
             w.GrossProceeds = true;
             w.DateSold = QDate(2014, 11, 3);
             w.CUSIP = QStringLiteral("037833100");
             w.PropertyDescription = QStringLiteral("100 sh Apple Inc");
             w.DateAcquired = QDate(2013, 1, 10);
             w.LossNotAllowed = true;
             w.Form8949CheckBox = QStringLiteral("A");
             w.Box1fCode = QStringLiteral("W");
             w.SpecialData = kSpecial;
         })},
        {"5", typeid(TMag1099C), Case<TMag1099C>([](auto& w) {
             w.IdentifiableEventCode = QStringLiteral("g");
             w.DateOfEvent = QDate(2014, 9, 30);
             w.DebtDescription = QStringLiteral("Credit card balance");
             w.PersonalLiability = true;
         })},
        {"P", typeid(TMag1099CAP), Case<TMag1099CAP>([](auto& w) {
             w.DateOfExchange = QDate(2014, 5, 5);
             // 1500 fits the field; CountTooWideForItsFieldStopsTheRun shows that 123456789 and -1
             // stop the run instead.
             w.NumberOfShares = 1500;
             w.ClassesOfStock = QStringLiteral("Common and preferred");
         })},
        {"1", typeid(TMag1099DIV), Case<TMag1099DIV>([](auto& w) {
             w.ForeignCountry = QStringLiteral("Canada");
             w.SpecialData = kSpecial;
         })},
        {"F", typeid(TMag1099G), Case<TMag1099G>([](auto& w) {
             w.TradeOrBusinessIncome = true;
             w.TaxYearOfRefund = QStringLiteral("2013");
         })},
        {"6", typeid(TMag1099INT), Case<TMag1099INT>([](auto& w) {
             w.SecondTINNotice = true;
             w.CUSIP = QStringLiteral("912828XY7");
         })},
        {"MC", typeid(TMag1099K), Case<TMag1099K>([](auto& w) {
             w.FilerTypeIndicator = QStringLiteral("1");
             w.PaymentIndicator = QStringLiteral("2");
             w.NumberOfTransactions = 4821;
             w.PSENameAndPhone = QStringLiteral("Pay Co 8005551234");
             w.MerchantCategoryCode = QStringLiteral("742");
         })},
        {"T", typeid(TMag1099LTC), Case<TMag1099LTC>([](auto& w) {
             w.PerDiem = true;
             w.InsuredSSN = QStringLiteral("987654321");
             w.InsuredName = QStringLiteral("Mary Smith");
             w.InsuredAddress = QStringLiteral("40 Oak Lane");
             // This case never sets InsuredForeign, and the text states what the golden record
             // expects: no foreign line for this insured, whose city, state and ZIP are written
             // instead.
             w.InsuredForeignAddress = QStringLiteral("not written for an insured at home");
             w.InsuredCity = QStringLiteral("Peoria");
             w.InsuredState = QStringLiteral("IL");
             w.InsuredZip = QStringLiteral("61602");
             w.ChronicallyIll = true;
             w.TerminallyIll = true;
             w.DateCertified = QDate(2014, 4, 1);
             w.QualifiedContract = true;
         })},
        {"A", typeid(TMag1099MISC), Case<TMag1099MISC>([](auto& w) {
             w.SecondTINNotice = true;
             w.DirectSales = true;
             w.SpecialData = kSpecial;
         })},
        {"D", typeid(TMag1099OID), Case<TMag1099OID>([](auto& w) {
             w.Description = QStringLiteral("Original issue discount on the 2024 series notes");
         })},
        {"7", typeid(TMag1099PATR), Case<TMag1099PATR>([](auto& w) { w.SecondTINNotice = true; })},
        {"M", typeid(TMag1099SA), Case<TMag1099SA>([](auto& w) {
             w.DistributionCode = QStringLiteral("1");
             w.HSA = true;
         })},
        {"N", typeid(TMag3921), Case<TMag3921>([](auto& w) {
             w.DateOptionGranted = QDate(2012, 1, 15);
             w.DateOptionExercised = QDate(2014, 7, 1);
             // 10.5 shares round half up to 11 in the golden 3921 record, while the 3922 case
             // below gives 10.4 to round down to 10, in columns 563-570.
             w.NumberOfShares = 10.5;
             w.OtherThanTransferor = QStringLiteral("Acme Holdings Inc");
         })},
        {"Z", typeid(TMag3922), Case<TMag3922>([](auto& w) {
             w.DateOptionGranted = QDate(2012, 1, 15);
             w.DateOptionExercised = QDate(2014, 7, 1);
             w.NumberOfShares = 10.4;
             w.DateLegalTitleTransferred = QDate(2014, 8, 1);
         })},
        {"Q", typeid(TMag1099Q), Case<TMag1099Q>([](auto& w) {
             w.TrusteeToTrustee = true;
             w.PrivateProgram = true;
             w.StateProgram = true;
             w.DesignatedBeneficiary = true;
         })},
        {"9", typeid(TMag1099R), Case<TMag1099R>([](auto& w) {
             w.DistributionCode = QStringLiteral("7");
             w.TaxableAmountNotDetermined = true;
             w.TotalDistribution = true;
             // Written as "05" in columns 550-551; PercentOfTotalOnlyFromOneToNinetyNine covers
             // the values left blank.
             w.PercentOfTotal = 5;
             w.FirstYearOfRoth = QStringLiteral("2010");
         })},
        {"S", typeid(TMag1099S), Case<TMag1099S>([](auto& w) {
             w.PropertyOrServices = true;
             w.ClosingDate = QDate(2014, 10, 15);
             w.PropertyAddress = QStringLiteral("12 Elm Street Springfield IL 62701 Lot 4");
         })},
        {"L", typeid(TMag5498), Case<TMag5498>([](auto& w) {
             w.IRA = true;
             w.SIMPLE = true;
             w.RMD = true;
             w.PostponedYear = QStringLiteral("2013");
             w.PostponedCode = QStringLiteral("FD");
             w.RepaymentCode = QStringLiteral("QR");
             w.RMDDate = QDate(2015, 4, 1);
             w.SpecifiedAssetCodes = QStringLiteral("AB");
         })},
        {"V", typeid(TMag5498ESA), Case<TMag5498ESA>([](auto& w) { w.SpecialData = kSpecial; })},
        {"K", typeid(TMag5498SA), Case<TMag5498SA>([](auto& w) {
             w.MedicareAdvantageMSA = true;
             w.ArcherMSA = true;
         })},
        {"W", typeid(TMagW2G), Case<TMagW2G>([](auto& w) {
             w.TypeOfWager = QStringLiteral("1");
             w.DateWon = QDate(2014, 12, 24);
             w.Transaction = QStringLiteral("TX-5531");
             w.Race = QStringLiteral("R7");
             w.Cashier = QStringLiteral("C12");
             w.Window = QStringLiteral("W3");
             w.FirstID = QStringLiteral("DL IL S1234567");
         })},
    };
    return cases;
}

TEST(PayeeTails, EveryFormsRecordMatchesTheLayout)
{
    const QByteArray golden = testsupport::ReadFile(testsupport::GoldenPath(QStringLiteral("efile/payee-tails.txt")));
    // A golden file of the wrong size fails here before any comparison: 26 rows at 750 bytes each
    // make 19500 bytes.
    ASSERT_EQ(golden.size(), 750 * qsizetype(TailCases().size()));
    QByteArray all;
    for (size_t i = 0; i < TailCases().size(); ++i) {
        const TailCase& c = TailCases()[i];
        // Latin-1 gives one byte per character, so a 750-character record becomes 750 bytes and
        // lines up column for column with the golden bytes.
        const QByteArray record = c.build().toLatin1();
        const QByteArray expected = golden.mid(qsizetype(i) * 750, 750);
        ASSERT_EQ(record.size(), 750) << c.typeOfReturn;
        for (int col = 0; col < 750; ++col)
            if (record[col] != expected[col]) {
                // Columns are reported counting from 1, as the layout numbers them, with 40 bytes
                // of each side from that column on.
                ADD_FAILURE() << "type of return " << c.typeOfReturn << ", first difference at column " << col + 1
                              << "\n  got:      " << record.mid(col, 40).constData()
                              << "\n  expected: " << expected.mid(col, 40).constData();
                // Only the first difference of a form is reported; the loop goes on to the other
                // forms.
                break;
            }
        // Every record is collected, matching or not, so the whole-file comparison below also runs
        // and gives its own difference text.
        all += record;
    }
    const QString difference = testsupport::CompareWithGolden(all, QStringLiteral("efile/payee-tails.txt"));
    EXPECT_TRUE(difference.isEmpty()) << difference.toStdString();
}

TEST(PayeeTails, EachTypeOfReturnHasItsWriter)
{
    for (const TailCase& c : TailCases()) {
        const std::unique_ptr<TMagBase> writer = MagMedia::CreateWriter(QLatin1String(c.typeOfReturn));
        ASSERT_NE(writer, nullptr) << c.typeOfReturn;
        // typeid is taken of the object, not of the unique_ptr, so the check sees which writer
        // class was made; the code must also come back in TypeOfReturn.
        const TMagBase& w = *writer;
        EXPECT_EQ(typeid(w), c.writer) << c.typeOfReturn;
        EXPECT_EQ(writer->TypeOfReturn, QLatin1String(c.typeOfReturn));
    }
    // Lowercase "a" and "MCX", which starts with a valid code, must both be refused, so a code is
    // matched whole and with its case.
    for (const char* unknown : {"", "J", "BT", "U", "a", "MCX"})
        EXPECT_EQ(MagMedia::CreateWriter(QLatin1String(unknown)), nullptr) << unknown;
}

// ---- the edges ----------------------------------------------------------------------

QString Columns(const QString& record, int first, int last) { return record.mid(first - 1, last - first + 1); }

TEST(PayeeTails, NegativeAmountsStayOnlyOnTheFormsThatReportLosses)
{
    struct Row {
        std::function<std::pair<QString, Currency>()> build;  // record and the payer's total of box 1
        const char* field;
        const char* total;
    };
    // A generic lambda whose template parameter is picked by the type of the null pointer passed
    // in; it returns a builder, so each row makes its own probe with box 1 set to -1234.56.
    auto withLoss = []<class Writer>(Writer*) {
        return [] {
            Probe<Writer> w;
            FillPayee(w);
            w.Amounts[1] = Money("-1234.56");
            const QString record = w.Build();
            return std::pair{record, w.Totals()[1]};
        };
    };
    // The 1099-MISC and 1099-INT write the amount without its sign and add +1234.56 to the total;
    // the 1099-B and 1099-Q keep the minus in the first of the 12 columns, leaving 11 for the
    // digits, and their total stays negative.
    const Row rows[] = {
        {withLoss(static_cast<TMag1099MISC*>(nullptr)), "000000123456", "1234.56"},
        {withLoss(static_cast<TMag1099INT*>(nullptr)), "000000123456", "1234.56"},
        {withLoss(static_cast<TMag1099B*>(nullptr)), "-00000123456", "-1234.56"},
        {withLoss(static_cast<TMag1099Q*>(nullptr)), "-00000123456", "-1234.56"},
    };
    for (const Row& row : rows) {
        const auto [record, total] = row.build();
        // Columns 55-66 are the 12 columns of amount 1.
        EXPECT_EQ(Columns(record, 55, 66), QLatin1String(row.field));
        EXPECT_EQ(total, Money(row.total));
    }
}

TEST(PayeeTails, NameControlKeepsLettersDigitsBlanksAmpersandsAndInnerHyphens)
{
    // Traced: the leading hyphens of "-O'BR" and "--a&b" go, the apostrophe turns to a blank,
    // letters are upper-cased, the inner hyphen of "X-Y." stays while the period does not, and
    // each result is padded with blanks to four columns, so an empty control gives four blanks.
    const std::pair<const char*, const char*> cases[] = {
        {"-O'BR", "O BR"},
        {"--a&b", "A&B "},
        {"X-Y.", "X-Y "},
        {"", "    "},
    };
    for (const auto& [given, written] : cases) {
        Probe<TMag1099MISC> w;
        FillPayee(w);
        w.NameControl = QLatin1String(given);
        // Columns 7-10 hold the name control.
        EXPECT_EQ(Columns(w.Build(), 7, 10), QLatin1String(written)) << given;
    }
}

TEST(PayeeTails, TypeOfTinAndAccountNumber)
{
    // EIN writes 1 and SSN writes 2 in column 11; any other type, here "N/A", leaves it blank.
    const std::pair<const char*, const char*> types[] = {{"EIN", "1"}, {"SSN", "2"}, {"N/A", " "}};
    for (const auto& [type, column11] : types) {
        Probe<TMag1099MISC> w;
        FillPayee(w);
        w.TINType = QLatin1String(type);
        // 25 letters go in, but only the first 20 are written, upper-cased, and the rest of the 24
        // columns 21-44 are blanks.
        w.AccountNumber = QStringLiteral("abcdefghijklmnopqrstuvwxy");
        const QString record = w.Build();
        EXPECT_EQ(Columns(record, 11, 11), QLatin1String(column11));
        EXPECT_EQ(Columns(record, 21, 44), QStringLiteral("ABCDEFGHIJKLMNOPQRST    "));
    }
}

TEST(PayeeTails, ForeignPayeeAddressRunsFromColumn448)
{
    Probe<TMag1099MISC> w;
    FillPayee(w);
    // The foreign flag writes 1 in column 247, and the address goes upper-cased and left-justified
    // into the 52 columns 448-499.
    w.PayeeForeign = true;
    w.PayeeForeignAddress = QStringLiteral("Hauptstrasse 5 10115 Berlin Germany");
    const QString record = w.Build();
    EXPECT_EQ(Columns(record, 247, 247), QStringLiteral("1"));
    EXPECT_EQ(Columns(record, 448, 499), QStringLiteral("HAUPTSTRASSE 5 10115 BERLIN GERMANY").leftJustified(52));
}

TEST(PayeeTails, CusipIsRightJustifiedInThirteen)
{
    // On the 1099-B the CUSIP is right-justified in columns 556-568: an empty one gives 13 blanks,
    // and a 16-character one loses its first three characters, keeping the last 13; column 569
    // stays blank in every case.
    const std::pair<const char*, const char*> cases[] = {
        {"037833100", "    037833100"},
        {"", "             "},
        {"ABCDEFGHIJKLMNOP", "DEFGHIJKLMNOP"},
    };
    for (const auto& [cusip, written] : cases) {
        Probe<TMag1099B> b;
        FillPayee(b);
        b.CUSIP = QLatin1String(cusip);
        const QString record = b.Build();
        EXPECT_EQ(Columns(record, 556, 568), QLatin1String(written)) << cusip;
        EXPECT_EQ(Columns(record, 569, 569), QStringLiteral(" ")) << cusip;
    }
    Probe<TMag1099INT> i;
    FillPayee(i);
    i.CUSIP = QStringLiteral("912828XY7");
    // The 1099-INT puts the same right-justified 13 columns at 587-599, with column 600 blank.
    EXPECT_EQ(Columns(i.Build(), 587, 600), QStringLiteral("    912828XY7 "));
}

TEST(PayeeTails, OneOfTwoIndicatorsWinsInItsColumn)
{
    // Returns columns 545-546 of a 1099-B built with the four flags given.
    auto b = [](bool shortTerm, bool longTerm, bool noncovered, bool basis) {
        Probe<TMag1099B> w;
        FillPayee(w);
        w.ShortTerm = shortTerm;
        w.LongTerm = longTerm;
        w.NoncoveredSecurity = noncovered;
        w.BasisReported = basis;
        return Columns(w.Build(), 545, 546);
    };
    // Column 546 takes 1 for short term alone and 2 for long term alone; column 545 is blank for
    // basis reported alone, 1 for a noncovered security alone and 2 when both are set.
    EXPECT_EQ(b(true, false, false, true), QStringLiteral(" 1"));
    EXPECT_EQ(b(false, true, true, false), QStringLiteral("12"));
    EXPECT_EQ(b(false, false, true, true), QStringLiteral("2 "));

    auto q = [](bool privateProgram, bool stateProgram, bool coverdell) {
        Probe<TMag1099Q> w;
        FillPayee(w);
        w.PrivateProgram = privateProgram;
        w.StateProgram = stateProgram;
        w.CoverdellESA = coverdell;
        return Columns(w.Build(), 548, 548);
    };
    // The 1099-Q column 548 is 1 for a private program alone, 3 with all three flags set and blank
    // with none.
    EXPECT_EQ(q(true, false, false), QStringLiteral("1"));
    EXPECT_EQ(q(true, true, true), QStringLiteral("3"));
    EXPECT_EQ(q(false, false, false), QStringLiteral(" "));

    Probe<TMag1098C> c;
    FillPayee(c);
    // On the 1098-C this flag writes 1 in column 660.
    c.GoodsOrServicesProvided = true;
    EXPECT_EQ(Columns(c.Build(), 660, 660), QStringLiteral("1"));
}

TEST(PayeeTails, PercentOfTotalOnlyFromOneToNinetyNine)
{
    // Only 1 to 99 are written, zero-padded to two digits; 100, 0 and negatives leave both columns
    // blank.
    const std::pair<int, const char*> cases[] = {{5, "05"}, {1, "01"}, {99, "99"}, {100, "  "}, {0, "  "}, {-3, "  "}};
    for (const auto& [percent, written] : cases) {
        Probe<TMag1099R> w;
        FillPayee(w);
        w.PercentOfTotal = percent;
        EXPECT_EQ(Columns(w.Build(), 550, 551), QLatin1String(written)) << percent;
    }
}

TEST(PayeeTails, SharesRoundToWholeSharesHalvesUp)
{
    // Halves round up (10.5 to 11, 0.5 to 1) and 10.4 rounds down; 99999999.4 still fits the eight
    // columns 563-570, which the 3921 and the 3922 both use.
    const std::pair<double, const char*> cases[] = {
        {10.5, "00000011"}, {10.4, "00000010"}, {0.5, "00000001"}, {0, "00000000"}, {99999999.4, "99999999"}};
    for (const auto& [shares, written] : cases) {
        Probe<TMag3921> a;
        FillPayee(a);
        a.NumberOfShares = shares;
        EXPECT_EQ(Columns(a.Build(), 563, 570), QLatin1String(written)) << shares;
        Probe<TMag3922> b;
        FillPayee(b);
        b.NumberOfShares = shares;
        EXPECT_EQ(Columns(b.Build(), 563, 570), QLatin1String(written)) << shares;
    }
}

// A count wider than its field would file another number: the run stops and
// names the payee.
TEST(PayeeTails, CountTooWideForItsFieldStopsTheRun)
{
    // 99999999.5 rounds up to nine digits, 123456789 has nine, and -1 is negative; each must stop
    // the run rather than be written.
    const std::function<void()> runs[] = {
        [] {
            Probe<TMag3921> w;
            FillPayee(w);
            w.NumberOfShares = 99999999.5;
            w.Build();
        },
        [] {
            Probe<TMag1099CAP> w;
            FillPayee(w);
            w.NumberOfShares = 123456789;
            w.Build();
        },
        [] {
            Probe<TMag1099CAP> w;
            FillPayee(w);
            w.NumberOfShares = -1;
            w.Build();
        },
    };
    for (const auto& run : runs) {
        // A new prompter per run, so each run must show exactly one message, answered with Ok.
        ui::ScriptedPrompter prompter;
        // The message must name the payee, John Smith from FillPayee.
        prompter.Answer(ui::Ok, QStringLiteral("John Smith"));
        EXPECT_THROW(run(), rtl::EAbort);
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(prompter.unexpected.empty());
        ASSERT_EQ(prompter.shown.size(), 1u);
        // 123456789 is also the payee TIN from FillPayee, so in the two runs whose count is
        // another number the message must carry the TIN as well.
        EXPECT_TRUE(prompter.shown[0].text.contains(QStringLiteral("123456789")));
    }
}

// The insured's address is laid out as the insured's own is, whatever the
// payee's: a foreign line in the 51 columns, or the city, state and ZIP.
TEST(PayeeTails, TheInsuredsOwnAddressDecidesItsLayout)
{
    Probe<TMag1099LTC> w;
    FillPayee(w);
    w.PayeeForeign = false;
    // The insured is foreign while the payee is not: columns 637-687 take the upper-cased foreign
    // line cut at 51 characters, and column 688 holds 1.
    w.InsuredForeign = true;
    w.InsuredForeignAddress = QStringLiteral("Rue de la Paix 2 75002 Paris France and more text past it");
    w.InsuredCity = QStringLiteral("Peoria");
    w.InsuredState = QStringLiteral("IL");
    w.InsuredZip = QStringLiteral("61602");
    w.ChronicallyIll = true;
    QString record = w.Build();
    EXPECT_EQ(Columns(record, 637, 688),
              QStringLiteral("RUE DE LA PAIX 2 75002 PARIS FRANCE AND MORE TEXT P1"));
    // The same probe is built again with both flags swapped; the insured's domestic layout wins
    // over the foreign payee: city in 40 columns, state in 2, ZIP padded to 9, then 1 in column
    // 688.
    w.PayeeForeign = true;
    w.InsuredForeign = false;
    record = w.Build();
    EXPECT_EQ(Columns(record, 637, 688), QStringLiteral("PEORIA").leftJustified(40) + QStringLiteral("IL61602    1"));
    // The 1099-LTC carries no special data and no combined federal/state code.
    EXPECT_EQ(Columns(record, 698, 722), QString(25, QLatin1Char(' ')));
    EXPECT_EQ(Columns(record, 747, 748), QStringLiteral("  "));
}

TEST(PayeeTails, TextsAreCutAtTheirField)
{
    Probe<TMag1099MISC> w;
    FillPayee(w);
    // 70 characters of special data are cut to the 60 columns 663-722, upper-cased, and the state
    // tax of 12.34 in 723-734 is untouched.
    w.SpecialData = QString(70, QLatin1Char('x'));
    // 45 characters of payee name are cut to 40; column 288 then starts the second name line, the
    // D of "dba Smith Hauling".
    w.PayeeName = QString(45, QLatin1Char('n'));
    const QString record = w.Build();
    EXPECT_EQ(Columns(record, 663, 722), QString(60, QLatin1Char('X')));
    EXPECT_EQ(Columns(record, 723, 734), QStringLiteral("000000001234"));
    EXPECT_EQ(Columns(record, 248, 288), QString(40, QLatin1Char('N')) + QStringLiteral("D"));

    Probe<TMag1099K> k;
    FillPayee(k);
    k.MerchantCategoryCode = QStringLiteral("5");
    // On the 1099-K a 45-character name and phone is cut to 40 in 565-604, and the merchant code
    // "5" follows zero-padded to four columns, 605-608.
    k.PSENameAndPhone = QString(45, QLatin1Char('p'));
    const QString kRecord = k.Build();
    EXPECT_EQ(Columns(kRecord, 565, 608), QString(40, QLatin1Char('P')) + QStringLiteral("0005"));
}

TEST(PayeeTails, StateTotalsCountOnlyReturnsWithACode)
{
    Probe<TMag5498ESA> none;
    FillPayee(none);
    // Code 0 counts nowhere: all 101 rows, 0 to 100, still hold an empty count after the build.
    none.CFSFStateCode = 0;
    none.Build();
    for (int row = 0; row <= 100; ++row)
        EXPECT_EQ(none.StateRow(row)[0], Currency()) << row;

    Probe<TMag1099S> coded;
    FillPayee(coded);
    // Code 34 replaces the 17 from FillPayee; row 34 gets one payee, box 1, state tax and local
    // tax, and row 17 stays empty.
    coded.CFSFStateCode = 34;
    const QString record = coded.Build();
    // The 1099-S does not write its code, yet its state totals count the payee.
    EXPECT_EQ(Columns(record, 747, 748), QStringLiteral("  "));
    EXPECT_EQ(coded.StateRow(34)[0], Currency::FromDollars(1));
    EXPECT_EQ(coded.StateRow(34)[1], Money("1234.56"));
    EXPECT_EQ(coded.StateRow(34)[17], Money("12.34"));
    EXPECT_EQ(coded.StateRow(34)[18], Money("5.00"));
    EXPECT_EQ(coded.StateRow(17)[0], Currency());

    Probe<TMag1099MISC> single;
    FillPayee(single);
    // The 1099-MISC writes its code zero-padded to two digits in columns 747-748.
    single.CFSFStateCode = 6;
    EXPECT_EQ(Columns(single.Build(), 747, 748), QStringLiteral("06"));
}

}  // namespace
}  // namespace tails_test

// The 1099-G files: the IRSTAX file that Electronic Reporting writes, with
// the state totals of the combined federal/state program, read back by the
// IRSTAX import into the same returns; the IRSTAX import by payment year;
// the 31-column text import with its tax-year checks; the roll forward.
#include "income/GWindowFixture.h"
#include "platform/rtl/Text.h"

#include "framework/importexport/RollFwd.h"

namespace gfiling_test {

using gwindow_test::GWindowTest;

namespace {

QVariant Money(const char* amount) { return QVariant::fromValue(*Currency::Parse(S(amount))); }

constexpr const char* kPrefix = "T00F";

QByteArray At(const QByteArray& record, int first, int width) { return record.mid(first - 1, width); }

}  // namespace

class GFilingTest : public GWindowTest {
protected:
    void SetUp() override
    {
        GWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(ReadyToFile());
    }

    QByteArray Irstax() { return testsupport::ReadFile(folder.filePath(S("IRSTAX"))); }

    // The records of a file that begin with the letter.
    static QList<QByteArray> Records(const QByteArray& file, char letter)
    {
        QList<QByteArray> records;
        for (qsizetype at = 0; at + 750 <= file.size(); at += 750)
            if (file[at] == letter)
                records << file.mid(at, 750);
        return records;
    }

    void WriteText(const QString& path, const QByteArray& lines)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines);
    }
};

// The returns the options leave in go to the file with the 1099-G positions
// and the K record of their combined federal/state code; the IRSTAX import
// reads them back into the same returns, but for what the record does not
// carry (the filer's-use amount, the second state, whose tax joins the first's).
TEST_F(GFilingTest, ElectronicReportingWritesTheFileAndTheIrstaxImportReadsItBack)
{
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
               {"City", S("LOS ANGELES")}, {"State", S("CA")}, {"Zip", S("90001")}, {"Account", S("AC-1")},
               {"NameControl", S("SMIT")}, {"CFSP", S("CA")}, {"Box1", Money("1500.25")}, {"Box2", Money("310")},
               {"Box3", S("2013")}, {"Box4", Money("150.03")}, {"Box5", Money("5")}, {"Box6", Money("6")},
               {"Box7", Money("7")}, {"Box8", true}, {"Box9", Money("9.99")}, {"State1", S("CA")},
               {"State1Tax", Money("30")}});
    // Its first state is left out, its second is not: filed, its two taxes as one.
    AddReturn({{"TIN", S("987654321")}, {"Name1", S("MARY JONES")}, {"Street", S("22 LAKE RD")},
               {"City", S("ALBANY")}, {"State", S("NY")}, {"Zip", S("12207")}, {"Box1", Money("99.99")},
               {"BlankBox", Money("12")}, {"State1", S("NY")}, {"State1Tax", Money("1")}, {"State2", S("IL")},
               {"State2Tax", Money("1.25")}});
    // A foreign recipient in the combined program gets no code.
    AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
               {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"CFSP", S("CA")},
               {"Box6", Money("10")}});
    // Only in the state left out.
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("NEW YORKER")}, {"State", S("NY")}, {"State1", S("NY")},
               {"Box1", Money("5")}});
    Returns().Refresh();

    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    EXPECT_TRUE(prompter.AllAnswered());
    const QByteArray file = Irstax();
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("income/g_irstax.txt")), QString());

    // The payer says it takes part in the combined program; its payees carry the 1099-G tail.
    const QList<QByteArray> payers = Records(file, 'A');
    ASSERT_EQ(payers.size(), 1);
    EXPECT_EQ(At(payers[0], 6, 1), "1");           // combined federal/state filer
    EXPECT_EQ(At(payers[0], 26, 2), "F ");
    EXPECT_EQ(At(payers[0], 28, 16), "1245679         ");  // the amount codes
    const QList<QByteArray> payees = Records(file, 'B');
    ASSERT_EQ(payees.size(), 3);
    const QByteArray& full = payees[0];
    EXPECT_EQ(At(full, 55, 12), "000000150025");   // 1
    EXPECT_EQ(At(full, 67, 12), "000000031000");   // 2
    EXPECT_EQ(At(full, 91, 12), "000000015003");   // 4
    EXPECT_EQ(At(full, 103, 12), "000000000500");  // 5
    EXPECT_EQ(At(full, 115, 12), "000000000600");  // 6
    EXPECT_EQ(At(full, 127, 12), "000000000700");  // 7
    EXPECT_EQ(At(full, 151, 12), "000000000999");  // 9
    EXPECT_EQ(At(full, 547, 5), "12013");          // box 8, box 3
    EXPECT_EQ(At(full, 723, 12), "000000003000");
    EXPECT_EQ(At(full, 747, 2), "06");
    EXPECT_EQ(At(payees[1], 547, 5), "     ");
    EXPECT_EQ(At(payees[1], 723, 12), "000000000225");
    EXPECT_EQ(At(payees[1], 747, 2), "  ");
    EXPECT_EQ(At(payees[2], 747, 2), "  ");
    // The C record, then the K record of California, which holds the one payee coded 06.
    const QList<QByteArray> totals = Records(file, 'C');
    ASSERT_EQ(totals.size(), 1);
    EXPECT_EQ(At(totals[0], 2, 8), "00000003");
    const QList<QByteArray> states = Records(file, 'K');
    ASSERT_EQ(states.size(), 1);
    EXPECT_EQ(At(states[0], 2, 8), "00000001");
    EXPECT_EQ(At(states[0], 16, 18), "000000000000150025");
    EXPECT_EQ(At(states[0], 747, 2), "06");
    EXPECT_LT(file.indexOf(totals[0]), file.indexOf(states[0]));

    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "False", "", "CA", "CA", "15002500", "3100000", "2013", "1500300", "50000",
         "60000", "70000", "True", "99900", "0", "CA", "300000", "", "0"},
        {"SSN", "987654321", "MARY JONES", "False", "", "NY", "", "999900", "0", "", "0", "0", "0", "0", "False", "0",
         "0", "NY", "22500", "", "0"},
        {"EIN", "981234567", "PIERRE DUPONT", "True", "PARIS 75001 FRANCE", "", "", "0", "0", "", "0", "0", "100000",
         "0", "False", "0", "0", "", "0", "", "0"},
    };
    EXPECT_EQ(Rows(kPrefix, kColumns), expected);
    EXPECT_TRUE(runner.AllRun());
}

// Box 8 and box 3 are read from a payee record of any year, the amounts only
// from 2013 and 2014; state tax withheld without a CF/SF code gives the
// payee's own state.
TEST_F(GFilingTest, TheIrstaxImportReadsTheAmountsOfTheKnownYearsOnly)
{
    QByteArray file = irstaximport_test::PayerRecord("F", "2013");
    file += irstaximport_test::PayeeRecord({{55, "000000010000"}, {547, "1"}, {548, "2011"}, {723, "000000000300"}},
                                           "2012");
    file += irstaximport_test::PayerRecord("F", "2014");
    file += irstaximport_test::PayeeRecord({{67, "000000000500"}, {548, "2013"}, {723, "000000000300"}});
    const QString path = WriteFile(file);
    AnswerOptions();
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(Rows(kPrefix, {S("Box1"), S("Box2"), S("Box3"), S("Box8"), S("State1"), S("State1Tax"), S("CFSP")}),
              std::vector<QStringList>({{"0", "0", "2011", "True", "", "0", ""},
                                        {"0", "50000", "2013", "False", "IL", "30000", ""}}));

    // Without the payment information nor the boxes of the tail are read.
    EmptyTable();
    AnswerOptions(false);
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(Rows(kPrefix, {S("Box2"), S("Box3"), S("Box8"), S("State1")}),
              std::vector<QStringList>({{"0", "", "False", ""}, {"0", "", "False", ""}}));
}

// The 31-column text file: its amounts, its tax years (2003 taken though the
// window's box cannot be typed so, a blank one with a box 2 amount taken as
// 2013), its CF/SF state only when the program has it.
TEST_F(GFilingTest, TheTextImportReadsTheThirtyOneColumnFile)
{
    const QString path = folder.filePath(S("g.txt"));
    WriteText(path, "JOHN SMITH,,1 MAIN ST,,CHICAGO,IL,60601-1234,,,,SSN,123 45 6789,SMIT,A-1,WI,100.50,200,2003,40,"
                    "5,6,7,X,9,IL,3.25,WI,1,X,john@example.com,\r\n"
                    "MARY JONES,,22 LAKE RD,,ALBANY,NY,12207,,,,N/A,,,,ZZ,0,12.5,,0,0,0,0,,0,,0,,0,,,\r\n"
                    "PIERRE DUPONT,,10 RUE X,,,,,,X,PARIS 75001 FRANCE,EIN,981234567,DUPO,,,1,0,0,0,0,0,0,,0,,0,,0,,,"
                    "\r\n");
    ImportTextFile(path, 3);
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "False", "", "IL", "WI", "1005000", "2000000", "2003", "400000", "50000",
         "60000", "70000", "True", "90000", "0", "IL", "32500", "WI", "10000"},
        {"N/A", "", "MARY JONES", "False", "", "NY", "", "0", "125000", "2013", "0", "0", "0", "0", "False", "0", "0",
         "", "0", "", "0"},
        {"EIN", "981234567", "PIERRE DUPONT", "True", "PARIS 75001 FRANCE", "", "", "10000", "0", "0", "0", "0", "0",
         "0", "False", "0", "0", "", "0", "", "0"},
    };
    EXPECT_EQ(Rows(kPrefix, kColumns), expected);
    EXPECT_EQ(Rows(kPrefix, {S("Zip"), S("ZipExt"), S("Printed"), S("Email")}).front(),
              QStringList({"60601", "1234", "True", "john@example.com"}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(GFilingTest, TheTextImportRefusesAFileBeforeWritingAnything)
{
    const QString good = S("JOHN SMITH,,1 MAIN ST,,CHICAGO,IL,60601,,,,%1,%2,SMIT,,,1,2,%3,0,0,0,0,,0,,0,,0,,,");
    struct Case {
        const char* name;
        QString line;
        const char* complaint;
    };
    const Case cases[] = {
        {"a tax year after the range", good.arg(S("SSN"), S("123456789"), S("2014")),
         "Error: Tax year 2014 is out of range 2003 - 2013\rRecord: 2"},
        {"a tax year before it", good.arg(S("SSN"), S("123456789"), S("2002")), "Tax year 2002 is out of range"},
        {"a tax year of letters", good.arg(S("SSN"), S("123456789"), S("20AB")), "Cannot validate tax year: 20AB"},
        {"a TIN type in small letters", good.arg(S("ssn"), S("123456789"), S("")),
         "Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)"},
        {"a TIN with N/A", good.arg(S("N/A"), S("123456789"), S("")), "cannot be used with TIN"},
        {"30 columns", good.arg(S("SSN"), S("123456789"), S("")).chopped(1), "Bad schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.filePath(S("bad.txt"));
        WriteText(path, (good.arg(S("SSN"), S("123456789"), S("2010")) + S("\r\n") + c.line + S("\r\n")).toLatin1());
        prompter.Answer(ui::Ok, S(c.complaint));
        ImportTextFile(path, 0);
        EXPECT_TRUE(Rows(kPrefix, {S("TIN")}).empty());
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// ---- roll forward --------------------------------------------------------------------------------

// A new calendar year takes the names, addresses, TINs and CF/SF state of the
// prior year and no amounts and no states; otherwise the boxes come too.
TEST_F(GFilingTest, RollingForwardKeepsTheBoxesOnlyWithinTheYear)
{
    const db::TableDef prior = G_f::Definition(S("OLD"));
    dm->ABSCYearDataBase.CreateTable(prior);
    db::Table old(dm->ABSCYearDataBase, prior.name);
    old.Open();
    dm_test::AppendRow(old, {{"Id", S("OLD")}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                             {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")}, {"State", S("CA")},
                             {"Void", false}, {"CFSP", S("CA")}, {"Box1", Money("20")}, {"Box2", Money("3")},
                             {"Box3", S("2012")}, {"Box8", true}, {"BlankBox", Money("4")}, {"State1", S("CA")},
                             {"State1Tax", Money("3.5")}, {"State2", S("WI")}, {"State2Tax", Money("1")}});
    // The dialog starts a new year unless the operator says otherwise.
    EXPECT_FALSE(TqlRollForwardDlg::KeepsAmounts(S("1099-G")));
    const entry::RollForwardDesc& desc = *IncomeForms::GDesc().rollForward;
    const QStringList columns = {"TIN", "CFSP", "Box1", "Box2", "Box3", "Box8", "BlankBox", "State1", "State1Tax",
                                 "State2", "State2Tax"};
    for (bool newYear : {true, false}) {
        SCOPED_TRACE(newYear);
        EmptyTable();
        irstaximport_test::RecordingFeedback feedback;
        RollForward::Options options;
        options.zeroNumerics = newYear;
        window->ImportBusy = true;
        const RollForward::Counts counts = RollForward::CopyReturns(old, Returns(), desc, options, feedback);
        window->ImportBusy = false;
        EXPECT_EQ(counts.imported, 1);
        const std::vector<QStringList> expected = {
            newYear ? QStringList{"123456789", "CA", "0", "0", "", "False", "0", "", "0", "", "0"}
                    : QStringList{"123456789", "CA", "200000", "30000", "2012", "True", "40000", "CA", "35000", "WI",
                                  "10000"}};
        EXPECT_EQ(Rows(kPrefix, columns), expected);
    }
}

}  // namespace gfiling_test

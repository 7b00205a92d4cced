// Electronic Reporting of 1099-C returns and the IRSTAX import of the file it
// writes: the payee records against the layout of the 1099-C payee record,
// the whole file against its expected file, and the returns read back.
#include "property/CFilingFixture.h"

#include "forms/property/CFiling.h"
#include "platform/ui/Guard.h"

namespace cfiling_test {
namespace {

const char* const kLongLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 26 characters, a whole line of box 4

using formfiling_test::At;


// The debt's description as the payee record carries it: an empty middle
// line leaves two blanks between the others, and the whole is cut at 39.
TEST(CDebtDescription, JoinsTheLinesWithABlankEach)
{
    const struct {
        const char* lines[3];
        const char* joined;
    } cases[] = {
        {{"CREDIT CARD", "", ""}, "CREDIT CARD"},
        {{" AUTO LOAN ", "", "2009 SEDAN"}, "AUTO LOAN  2009 SEDAN"},
        {{"", "", "MORTGAGE"}, "MORTGAGE"},
        {{"", "", ""}, ""},
        {{kLongLine, kLongLine, kLongLine}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CFiling::DebtDescription(S(c.lines[0]), S(c.lines[1]), S(c.lines[2])), S(c.joined)) << c.joined;
}

class CEfile : public CFilingTest {
protected:
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"NameControl", S("SMIT")},
                   {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"ZipExt", S("1234")}, {"Account", S("C-100")}, {"Canceled", QDate(2014, 3, 15)},
                   {"ECode", S("A")}, {"Liable", true}, {"Amount", 12000.0}, {"Interest", 350.25},
                   {"FairMarket", 9500.5}, {"Description1", S("CREDIT CARD")}});
        // Foreign, the middle line of box 4 empty.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("DUPONT SA")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Canceled", QDate(2014, 12, 31)},
                   {"ECode", S("F")}, {"Amount", 500.0}, {"Description1", S(" AUTO LOAN ")},
                   {"Description3", S("2009 SEDAN")}});
        // Three whole lines: the joined text is cut at 39 characters.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("LONG LINES")}, {"Street", S("2 STATE ST")},
                   {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")}, {"Canceled", QDate(2014, 6, 30)},
                   {"ECode", S("G")}, {"Description1", S(kLongLine)}, {"Description2", S(kLongLine)},
                   {"Description3", S(kLongLine)}});
        // Lives in an excluded state: left out.
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("NEW YORKER")}, {"State", S("NY")}, {"Amount", 7.0}});
        AddReturn({{"TIN", S("333333333")}, {"Name1", S("CORRECTED")}, {"State", S("IL")}, {"CorrectedG", true}});
        AddReturn({{"TIN", S("444444444")}, {"Name1", S("NOT FILED")}, {"Mag", false}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}});
        window->txForm().Refresh();
    }
};

// The records hold the 1099-C's boxes where the layout puts them, and the
// file is the expected one byte for byte; what it holds comes back as the
// same returns, the apartment joined to the street and box 4 read back
// where its first two lines stand in the record's one field.
TEST_F(CEfile, ElectronicReportingWritesTheRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("property/irstax_c.txt")), QString());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    int kRecords = 0;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        EXPECT_EQ(file.mid(at + 748, 2), "\r\n");
        if (record.startsWith('A')) {
            EXPECT_EQ(At(record, 6, 1), " ") << "never in the combined federal/state program";
            EXPECT_EQ(At(record, 26, 2), "5 ");
            EXPECT_EQ(At(record, 28, 16), "237             ") << "amount codes 2, 3 and 7";
        }
        if (record.startsWith('C'))
            EXPECT_EQ(At(record, 2, 8), "00000003");
        kRecords += record.startsWith('K');
    }
    EXPECT_EQ(kRecords, 0) << "no state totals";
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    ASSERT_EQ(payees.size(), 3);
    const QByteArray& first = payees[0];
    EXPECT_EQ(At(first, 7, 4), "SMIT");
    EXPECT_EQ(At(first, 11, 10), "2123456789");
    EXPECT_EQ(At(first, 21, 20), "C-100               ");
    EXPECT_EQ(At(first, 55, 12), QByteArray(12, '0'));
    EXPECT_EQ(At(first, 67, 12), "000001200000");
    EXPECT_EQ(At(first, 79, 12), "000000035025");
    EXPECT_EQ(At(first, 91, 36), QByteArray(36, '0'));
    EXPECT_EQ(At(first, 127, 12), "000000950050");
    EXPECT_EQ(At(first, 139, 108), QByteArray(108, '0'));
    EXPECT_EQ(At(first, 488, 11), "IL606011234");
    EXPECT_EQ(At(first, 544, 3), "   ");
    EXPECT_EQ(At(first, 547, 1), "A");
    EXPECT_EQ(At(first, 548, 8), "20140315");
    EXPECT_EQ(At(first, 556, 39), QByteArray("CREDIT CARD").leftJustified(39));
    EXPECT_EQ(At(first, 595, 1), "1");
    EXPECT_EQ(At(first, 596, 151), QByteArray(151, ' ')) << "no special data, no state or local tax";
    EXPECT_EQ(At(payees[1], 11, 10), "1981234567");
    EXPECT_EQ(At(payees[1], 247, 1), "1");
    EXPECT_EQ(At(payees[1], 547, 9), "F20141231");
    EXPECT_EQ(At(payees[1], 556, 40), QByteArray("AUTO LOAN  2009 SEDAN").leftJustified(40)) << "not liable";
    EXPECT_EQ(At(payees[2], 547, 1), "G");
    EXPECT_EQ(At(payees[2], 556, 39), QByteArray(kLongLine) + ' ' + QByteArray(kLongLine).left(12));

    const QStringList columns = {"TINType", "TIN",   "Name1",   "NameControl", "Street",       "City",
                                 "State",   "Zip",   "ZipExt",  "Foreign",     "Street3",      "Account",
                                 "Canceled", "ECode", "Liable", "Amount",      "Interest",     "FairMarket",
                                 "Description1", "Description2", "Description3"};
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "SMIT", "1 MAIN ST", "CHICAGO", "IL", "60601", "1234", "False", "",
         "C-100", "03/15/2014", "A", "True", "120000000", "3502500", "95005000", "CREDIT CARD", "", ""},
        {"EIN", "981234567", "DUPONT SA", "", "10 RUE X", "", "", "", "", "True", "PARIS 75001 FRANCE", "",
         "12/31/2014", "F", "False", "5000000", "0", "0", "AUTO LOAN  2009 SEDAN", "", ""},
        {"SSN", "111111111", "LONG LINES", "", "2 STATE ST", "PEORIA", "IL", "61602", "", "False", "", "",
         "06/30/2014", "G", "False", "0", "0", "0", kLongLine, "ABCDEFGHIJKL", ""},
    };
    const std::vector<QStringList> filed = Rows(columns);
    EXPECT_EQ(filed.front(), expected.front()) << "a return whose boxes the record holds whole";
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    EXPECT_EQ(Rows(columns), expected);
    // Each comes with the new-return defaults of the window.
    EXPECT_EQ(Rows({"Mag", "Summary", "Void", "Printed", "CorrectedG"}),
              (std::vector<QStringList>(3, {"True", "True", "False", "False", "False"})));
    EXPECT_TRUE(runner.AllRun());
}

// Records made by hand: the boxes come with the amounts only, from a record
// of any payment year; a blank date or one that is no date ends the import
// with nothing kept.
TEST_F(CEfile, TheImportReadsTheBoxesOfAnyYearWithTheAmounts)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QByteArray records[] = {
        PayeeRecord({{67, "000000100000"}, {79, "000000000550"}, {127, "000000050000"}, {547, "G"}, {548, "20140601"},
                     {556, "HOME EQUITY LINE OF CREDIT"}, {582, "SECOND PART"}, {595, "1"}}),
        PayeeRecord({{67, "000000300000"}, {548, "20120105"}, {595, "2"}}, "2012")};
    const QString path = WriteFile(PayerRecord("5") + records[0] + records[1] + PayerRecord("4") + records[0]);
    const QStringList columns = {"Name1", "Canceled", "ECode", "Liable", "Amount", "Interest", "FairMarket",
                                 "Description1", "Description2"};
    struct Case {
        const char* name;
        bool includePayments;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {"with the amounts",
         true,
         {{"JOHN SMITH", "06/01/2014", "G", "True", "10000000", "55000", "5000000", "HOME EQUITY LINE OF CREDIT",
           "SECOND PART"},
          {"JOHN SMITH", "01/05/2012", "", "False", "30000000", "0", "0", "", ""}}},
        {"without them",
         false,
         {{"JOHN SMITH", "", "", "False", "0", "0", "0", "", ""}, {"JOHN SMITH", "", "", "False", "0", "0", "0", "", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTable();
        AnswerOptions(c.includePayments);
        window->ImportIRSTAXFile(path);
        EXPECT_EQ(shownCounts, std::make_pair(1, 2)) << "the 1099-A payer is not the 1099-C's";
        EXPECT_EQ(Rows(columns), c.rows);
    }

    for (const char* date : {"        ", "20141301"}) {
        SCOPED_TRACE(date);
        EmptyTable();
        const QString bad = WriteFile(PayerRecord("5") + records[0] + PayeeRecord({{548, date}}), S("BAD"));
        AnswerOptions();
        prompter.Answer(ui::Ok, S("is not a valid date"));
        ui::Guard([&] { window->ImportIRSTAXFile(bad); });
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(window->txForm().RecordCount(), 0) << "nothing of a failed import stays";
    }
    EXPECT_TRUE(runner.AllRun());
}

// The TIN is stored as the record holds it: a blank one is nine blanks, with
// the type N/A whatever column 11 says; one of fewer digits keeps its blank.
TEST_F(CEfile, TheImportKeepsTheTINAsTheRecordHoldsIt)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QString path = WriteFile(PayerRecord("5") + PayeeRecord({{11, "2"}, {12, "         "}}) +
                                   PayeeRecord({{11, "1"}, {12, "12345678 "}}));
    AnswerOptions(false);
    window->ImportIRSTAXFile(path);
    EXPECT_EQ(Rows({"TINType", "TIN"}),
              (std::vector<QStringList>{{"N/A", "         "}, {"EIN", "12345678 "}}));
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace cfiling_test

// Electronic Reporting of 1099-S returns and the IRSTAX import of the file it
// writes: the payee records against the layout of the 1099-S payee record,
// the whole file against its expected file, and the returns read back.
#include "property/SFilingFixture.h"

#include "forms/property/SFiling.h"
#include "platform/ui/Guard.h"

namespace sfiling_test {
namespace {

const char* const kLongLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 26 characters, a whole line of box 3

using formfiling_test::At;

// The property as the payee record carries it: each line trimmed, one blank
// between them (an empty line leaves two), the whole cut at 39.
TEST(SPropertyAddress, JoinsTheFourLinesWithABlankEach)
{
    const struct {
        const char* lines[4];
        const char* joined;
    } cases[] = {
        {{"12 OAK LANE", "", "", ""}, "12 OAK LANE"},
        {{" 12 OAK LANE ", "LOT 4", "", "SPRINGFIELD"}, "12 OAK LANE LOT 4  SPRINGFIELD"},
        {{"", "", "", "PARCEL 9"}, "PARCEL 9"},
        {{"", "", "", ""}, ""},
        {{kLongLine, kLongLine, kLongLine, kLongLine}, "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJKL"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SFiling::PropertyAddress(S(c.lines[0]), S(c.lines[1]), S(c.lines[2]), S(c.lines[3])), S(c.joined))
            << c.joined;
}

class SEfile : public SFilingTest {
protected:
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"NameControl", S("SMIT")},
                   {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"ZipExt", S("1234")}, {"Account", S("ESC-77")}, {"Closing", QDate(2014, 3, 15)},
                   {"Receive", true}, {"Gross", 250000.0}, {"Tax", 1200.25}, {"Description1", S("12 OAK LANE")}});
        // Foreign, two lines of box 3 with an empty one between them.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("DUPONT SA")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Closing", QDate(2014, 12, 31)},
                   {"Gross", 500.0}, {"Description1", S(" LOT 4 ")}, {"Description3", S("BLOCK 7")}});
        // Four whole lines: the joined text is cut at 39 characters.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("LONG LINES")}, {"Street", S("2 STATE ST")},
                   {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")}, {"Closing", QDate(2014, 6, 30)},
                   {"Description1", S(kLongLine)}, {"Description2", S(kLongLine)}, {"Description3", S(kLongLine)},
                   {"Description4", S(kLongLine)}});
        // Lives in an excluded state: left out.
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("NEW YORKER")}, {"State", S("NY")}, {"Gross", 7.0}});
        AddReturn({{"TIN", S("333333333")}, {"Name1", S("CORRECTED")}, {"State", S("IL")}, {"CorrectedG", true}});
        AddReturn({{"TIN", S("444444444")}, {"Name1", S("NOT FILED")}, {"Mag", false}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}});
        window->txForm().Refresh();
    }
};

// The records hold the 1099-S's boxes where the layout puts them, and the
// file is the expected one byte for byte; what it holds comes back as the
// same returns, box 3 read back where its first two lines stand in the
// record's one field.
TEST_F(SEfile, ElectronicReportingWritesTheRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("property/irstax_s.txt")), QString());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    int kRecords = 0;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        EXPECT_EQ(file.mid(at + 748, 2), "\r\n");
        if (record.startsWith('A')) {
            EXPECT_EQ(At(record, 6, 1), " ") << "never in the combined federal/state program";
            EXPECT_EQ(At(record, 26, 2), "S ");
            EXPECT_EQ(At(record, 28, 16), "25              ") << "amount codes 2 and 5";
        }
        if (record.startsWith('C')) {
            EXPECT_EQ(At(record, 2, 8), "00000003");
            EXPECT_EQ(At(record, 34, 18), "000000000025050000") << "gross proceeds, amount 2";
            EXPECT_EQ(At(record, 88, 18), "000000000000120025") << "real estate tax, amount 5";
        }
        kRecords += record.startsWith('K');
    }
    EXPECT_EQ(kRecords, 0) << "no state totals";
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    ASSERT_EQ(payees.size(), 3);
    const QByteArray& first = payees[0];
    EXPECT_EQ(At(first, 2, 4), "2014");
    EXPECT_EQ(At(first, 7, 4), "SMIT");
    EXPECT_EQ(At(first, 11, 10), "2123456789");
    EXPECT_EQ(At(first, 21, 20), "ESC-77              ");
    EXPECT_EQ(At(first, 55, 12), QByteArray(12, '0'));
    EXPECT_EQ(At(first, 67, 12), "000025000000");
    EXPECT_EQ(At(first, 79, 24), QByteArray(24, '0'));
    EXPECT_EQ(At(first, 103, 12), "000000120025");
    EXPECT_EQ(At(first, 115, 132), QByteArray(132, '0'));
    EXPECT_EQ(At(first, 488, 11), "IL606011234");
    EXPECT_EQ(At(first, 547, 1), "1");
    EXPECT_EQ(At(first, 548, 8), "20140315");
    EXPECT_EQ(At(first, 556, 39), QByteArray("12 OAK LANE").leftJustified(39));
    EXPECT_EQ(At(first, 595, 128), QByteArray(128, ' ')) << "no special data";
    EXPECT_EQ(At(first, 723, 24), QByteArray(24, '0')) << "no state or local tax";
    EXPECT_EQ(At(first, 747, 2), "  ") << "no combined federal/state code";
    EXPECT_EQ(At(payees[1], 11, 10), "1981234567");
    EXPECT_EQ(At(payees[1], 247, 1), "1");
    EXPECT_EQ(At(payees[1], 547, 9), " 20141231") << "nothing received beside the money";
    EXPECT_EQ(At(payees[1], 556, 39), QByteArray("LOT 4  BLOCK 7").leftJustified(39));
    EXPECT_EQ(At(payees[2], 556, 39), QByteArray(kLongLine) + ' ' + QByteArray(kLongLine).left(12));

    const QStringList columns = {"TINType", "TIN",     "Name1",        "NameControl",  "Street", "City",
                                 "State",   "Zip",     "ZipExt",       "Foreign",      "Street3", "Account",
                                 "Closing", "Receive", "Gross",        "Tax",          "Description1",
                                 "Description2", "Description3", "Description4"};
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "SMIT", "1 MAIN ST", "CHICAGO", "IL", "60601", "1234", "False", "",
         "ESC-77", "03/15/2014", "True", "2500000000", "12002500", "12 OAK LANE", "", "", ""},
        {"EIN", "981234567", "DUPONT SA", "", "10 RUE X", "", "", "", "", "True", "PARIS 75001 FRANCE", "",
         "12/31/2014", "False", "5000000", "0", "LOT 4  BLOCK 7", "", "", ""},
        {"SSN", "111111111", "LONG LINES", "", "2 STATE ST", "PEORIA", "IL", "61602", "", "False", "", "",
         "06/30/2014", "False", "0", "0", kLongLine, "ABCDEFGHIJKL", "", ""},
    };
    EXPECT_EQ(Rows(columns).front(), expected.front()) << "a return whose boxes the record holds whole";
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    EXPECT_EQ(Rows(columns), expected);
    EXPECT_EQ(Rows({"Mag", "Summary", "Void", "Printed", "CorrectedG"}),
              (std::vector<QStringList>(3, {"True", "True", "False", "False", "False"})));
    EXPECT_TRUE(runner.AllRun());
}

// Records made by hand: the closing, the mark and the description come from
// a record of any payment year, the two amounts only from one of 2013 or
// 2014, and nothing without the amounts; a blank date or one that is no date
// ends the import with nothing kept.
TEST_F(SEfile, TheImportReadsTheAmountsOfKnownYearsOnly)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const auto sale = [](const char* year) {
        return PayeeRecord({{67, "000000300000"}, {103, "000000004500"}, {547, "1"}, {548, "20120105"},
                            {556, "PARCEL 9 OF THE NORTH TRACT"}, {582, "SECOND LINE"}},
                           year);
    };
    const QString path = WriteFile(PayerRecord("S") + sale("2014") + sale("2013") + sale("2012") + PayerRecord("5") +
                                   sale("2014"));
    const QStringList columns = {"Closing", "Receive", "Gross", "Tax", "Description1", "Description2"};
    const QStringList boxes = {"01/05/2012", "True"};
    const QStringList description = {"PARCEL 9 OF THE NORTH TRAC", "SECOND LINE"};
    const QStringList amounts = {"30000000", "450000"};
    struct Case {
        const char* name;
        bool includePayments;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {"with the amounts",
         true,
         {boxes + amounts + description, boxes + amounts + description, boxes + QStringList{"0", "0"} + description}},
        {"without them",
         false,
         std::vector<QStringList>(3, {"01/01/2014", "False", "0", "0", "", ""})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTable();
        AnswerOptions(c.includePayments);
        window->ImportIRSTAXFile(path);
        EXPECT_EQ(shownCounts, std::make_pair(1, 3)) << "the 1099-C payer is not the 1099-S's";
        EXPECT_EQ(Rows(columns), c.rows);
    }

    for (const char* date : {"        ", "20141301"}) {
        SCOPED_TRACE(date);
        EmptyTable();
        const QString bad = WriteFile(PayerRecord("S") + sale("2014") + PayeeRecord({{548, date}}), S("BAD"));
        AnswerOptions();
        prompter.Answer(ui::Ok, S("is not a valid date"));
        ui::Guard([&] { window->ImportIRSTAXFile(bad); });
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(window->txForm().RecordCount(), 0) << "nothing of a failed import stays";
    }
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace sfiling_test

// Electronic Reporting of 1099-A returns and the IRSTAX import of the file it
// writes: the payee records against the layout of the 1099-A payee record,
// the whole file against its expected file, and the returns read back.
#include "property/AFilingFixture.h"

#include "platform/ui/Guard.h"
#include "shell/Main.h"

namespace afiling_test {
namespace {

const char* const kLongLine = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";  // 26 characters, a whole line of box 6

const QStringList kFiledColumns = {"TINType", "TIN",     "Name1",   "Street",     "Apartment",   "City",
                                   "State",   "Zip",     "ZipExt",  "Foreign",    "Street3",     "Account",
                                   "Acquired", "Responsible", "Balance", "FairMarket", "Description1", "Description2"};

using formfiling_test::At;

class AEfile : public AFilingTest {
protected:
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"NameControl", S("SMIT")},
                   {"Street", S("1 MAIN ST")}, {"Apartment", S("4B")}, {"City", S("CHICAGO")}, {"State", S("IL")},
                   {"Zip", S("60601")}, {"ZipExt", S("1234")}, {"Account", S("l-100")},
                   {"Acquired", QDate(2014, 3, 15)}, {"Responsible", true}, {"Balance", 120000.0},
                   {"FairMarket", 95000.5}, {"Description1", S("123 MAIN ST SINGLE FAMILY")}});
        // Foreign, two short lines.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("DUPONT SA")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Acquired", QDate(2014, 10, 1)},
                   {"Balance", 5000.0}, {"Description1", S(" LOT 5 ")}, {"Description2", S("BLOCK 7")}});
        // Two whole lines: the joined text is cut at 39 characters.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("LONG LINES")}, {"Street", S("2 STATE ST")},
                   {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")}, {"Acquired", QDate(2014, 12, 31)},
                   {"Description1", S(kLongLine)}, {"Description2", S(kLongLine)}});
        // Lives in an excluded state: left out.
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("NEW YORKER")}, {"State", S("NY")}, {"Balance", 7.0}});
        AddReturn({{"TIN", S("333333333")}, {"Name1", S("CORRECTED")}, {"State", S("IL")}, {"CorrectedG", true}});
        AddReturn({{"TIN", S("444444444")}, {"Name1", S("NOT FILED")}, {"Mag", false}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}});
        window->txForm().Refresh();
    }
};

// The records hold the 1099-A's boxes where the layout puts them, and the
// file is the expected one byte for byte; what it holds comes back as
// returns: the apartment joined to the street, box 6 read back where its
// two lines stand in the record's one field, blanks and all.
TEST_F(AEfile, ElectronicReportingWritesTheRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("property/irstax_a.txt")), QString());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        if (record.startsWith('A')) {
            EXPECT_EQ(At(record, 6, 1), " ") << "never in the combined federal/state program";
            EXPECT_EQ(At(record, 26, 2), "4 ");
            EXPECT_EQ(At(record, 28, 16), "24              ") << "amount codes 2 and 4";
        }
        if (record.startsWith('C'))
            EXPECT_EQ(At(record, 2, 8), "00000003");
    }
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    ASSERT_EQ(payees.size(), 3);
    const QByteArray& first = payees[0];
    EXPECT_EQ(At(first, 7, 4), "SMIT");
    EXPECT_EQ(At(first, 11, 10), "2123456789");
    EXPECT_EQ(At(first, 21, 20), "L-100               ") << "the account upper-cased";
    EXPECT_EQ(At(first, 55, 12), QByteArray(12, '0'));
    EXPECT_EQ(At(first, 67, 12), "000012000000");
    EXPECT_EQ(At(first, 79, 12), QByteArray(12, '0'));
    EXPECT_EQ(At(first, 91, 12), "000009500050");
    EXPECT_EQ(At(first, 103, 144), QByteArray(144, '0'));
    EXPECT_EQ(At(first, 368, 40), QByteArray("1 MAIN ST 4B").leftJustified(40));
    EXPECT_EQ(At(first, 488, 11), "IL606011234");
    EXPECT_EQ(At(first, 547, 1), "1");
    EXPECT_EQ(At(first, 548, 8), "20140315");
    EXPECT_EQ(At(first, 556, 39), QByteArray("123 MAIN ST SINGLE FAMILY").leftJustified(39));
    EXPECT_EQ(At(first, 663, 84), QByteArray(84, ' ')) << "no special data, no state or local tax";
    EXPECT_EQ(At(first, 747, 2), "  ");
    EXPECT_EQ(At(payees[1], 11, 10), "1981234567");
    EXPECT_EQ(At(payees[1], 247, 1), "1");
    EXPECT_EQ(At(payees[1], 547, 9), " 20141001") << "not liable";
    EXPECT_EQ(At(payees[1], 556, 39), QByteArray("LOT 5 BLOCK 7").leftJustified(39));
    EXPECT_EQ(At(payees[2], 556, 39), QByteArray(kLongLine) + ' ' + QByteArray(kLongLine).left(12));

    const auto padded = [](const char* text, int width) { return S(text).leftJustified(width); };
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN SMITH", "1 MAIN ST 4B", "", "CHICAGO", "IL", "60601", "1234", "False", "", "L-100",
         "03/15/2014", "True", "1200000000", "950005000", padded("123 MAIN ST SINGLE FAMILY", 26), padded("", 13)},
        {"EIN", "981234567", "DUPONT SA", "10 RUE X", "", "", "", "", "", "True", "PARIS 75001 FRANCE", "",
         "10/01/2014", "False", "50000000", "0", padded("LOT 5 BLOCK 7", 26), padded("", 13)},
        {"SSN", "111111111", "LONG LINES", "2 STATE ST", "", "PEORIA", "IL", "61602", "", "False", "", "",
         "12/31/2014", "False", "0", "0", kLongLine, S(" ") + QString::fromLatin1(kLongLine).left(12)},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    EXPECT_EQ(Rows(kFiledColumns), expected);
    // Each comes with the new-return defaults of the window.
    EXPECT_EQ(Rows({"Mag", "Summary", "Void", "Printed"}),
              (std::vector<QStringList>(3, {"True", "True", "False", "False"})));
    EXPECT_TRUE(runner.AllRun());
}

// A file of corrections (G) holds the corrected return alone.
TEST_F(AEfile, ACorrectionsFileHoldsOnlyTheCorrectedReturns)
{
    SeedReturns();
    AnswerEfileOptions({}, 1);
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(Irstax());
    ASSERT_EQ(payees.size(), 1);
    EXPECT_EQ(At(payees[0], 6, 1), "G");
    EXPECT_EQ(At(payees[0], 248, 9), "CORRECTED");
}

// Records made by hand: box 5 and box 1 come with or without the amounts;
// the amounts only when asked and from known years; a blank date leaves box
// 1 empty; a date that is none ends the import with nothing kept.
TEST_F(AEfile, TheImportReadsTheBoxesAndTheAmountsOnlyWhenAsked)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QByteArray records[] = {
        PayeeRecord({{67, "000000100000"}, {91, "000000050000"}, {547, "1"}, {548, "20140601"}, {556, "HOUSE"}}),
        PayeeRecord({{67, "000000200000"}, {548, "        "}}),
        PayeeRecord({{67, "000000300000"}, {548, "20120105"}}, "2012")};
    // A blank line before the last payee ends no record of its own.
    const QString path = WriteFile(PayerRecord("4") + records[0] + records[1] + "\r\n" + records[2] +
                                   PayerRecord("A") + records[0]);
    const QStringList columns = {"Name1", "Acquired", "Responsible", "Balance", "FairMarket", "Description1"};
    struct Case {
        const char* name;
        bool includePayments;
        std::vector<QStringList> rows;
    };
    const QString house = S("HOUSE").leftJustified(26);
    const QString blank = QString(26, QLatin1Char(' '));
    const Case cases[] = {
        {"with the amounts",
         true,
         {{"JOHN SMITH", "06/01/2014", "True", "10000000", "5000000", house},
          {"JOHN SMITH", "", "False", "20000000", "0", blank},
          {"JOHN SMITH", "01/05/2012", "False", "0", "0", blank}}},
        {"without them",
         false,
         {{"JOHN SMITH", "06/01/2014", "True", "0", "0", house},
          {"JOHN SMITH", "", "False", "0", "0", blank},
          {"JOHN SMITH", "01/05/2012", "False", "0", "0", blank}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTable();
        AnswerOptions(c.includePayments);
        window->ImportIRSTAXFile(path);
        EXPECT_EQ(shownCounts, std::make_pair(1, 3)) << "the 1099-MISC payer is not the 1099-A's";
        EXPECT_EQ(Rows(columns), c.rows);
    }

    EmptyTable();
    const QString bad = WriteFile(PayerRecord("4") + records[0] + PayeeRecord({{548, "20141301"}}), S("BAD"));
    AnswerOptions();
    prompter.Answer(ui::Ok, S("'13/01/2014' is not a valid date"));
    ui::Guard([&] { window->ImportIRSTAXFile(bad); });
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(window->txForm().RecordCount(), 0) << "nothing of a failed import stays";
    EXPECT_TRUE(runner.AllRun());
}

// With the address repeated for new returns, an imported foreign borrower
// takes no city, state or ZIP code of the last one entered, nor a domestic
// one the foreign line.
TEST_F(AEfile, AnImportedReturnTakesNoAddressOfTheLastReturnEntered)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("LAST ONE")}, {"City", S("PEORIA")}, {"State", S("IL")},
               {"Zip", S("61602")}, {"ZipExt", S("1234")}, {"Street3", S("LEFT OVER")}});
    Main::RepeatCSZ = true;
    window = std::make_unique<TqlA>();
    const QString path = WriteFile(PayerRecord("4") + PayeeRecord({{247, "1"}, {448, "PARIS 75001 FRANCE"}}) +
                                   PayeeRecord({}));
    AnswerOptions();
    window->ImportIRSTAXFile(path);
    Main::RepeatCSZ = false;
    EXPECT_EQ(Rows({"Foreign", "Street3", "City", "State", "Zip", "ZipExt"}),
              (std::vector<QStringList>{{"False", "LEFT OVER", "PEORIA", "IL", "61602", "1234"},
                                        {"True", "PARIS 75001 FRANCE", "", "", "", ""},
                                        {"False", "", "CHICAGO", "IL", "60601", ""}}));
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(AEfile, AFileWithoutReturnsOfTheClientIsRefused)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QByteArray payee = PayeeRecord({{67, "000000100000"}});
    for (const QByteArray& file : {PayerRecord("A") + payee, PayerRecord("4", "2012") + payee,
                                   PayerRecord("4", "2014", "999999999") + payee}) {
        const QString path = WriteFile(file);
        prompter.Answer(ui::Ok, S("does not contain any 1099-A returns for this filer"));
        ui::Guard([&] { window->ImportIRSTAXFile(path); });
    }
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(window->txForm().RecordCount(), 0);
}

// The electronic filing needs the client's TIN, with the program's own words.
TEST_F(AEfile, AClientWithoutATINCannotFile)
{
    ASSERT_TRUE(dm->Client.Locate(S("Id"), kClient));
    dm->Client.Edit();
    dm->Client.FieldByName(S("TIN")).SetAsString(QString());
    dm->Client.Post();
    prompter.Answer(ui::Ok, S("A Taxpayed ID is required for"));
    ui::Guard([&] { window->muMainFileMagMediaClick(); });
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_FALSE(QFile::exists(folder.filePath(S("IRSTAX"))));
}

}  // namespace
}  // namespace afiling_test

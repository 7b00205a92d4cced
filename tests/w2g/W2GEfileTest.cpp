// Electronic Reporting of W-2G returns and the IRSTAX import of the file it
// writes: the payee records against the layout of the W-2G payee record,
// the whole file against its expected file, and the returns read back.
#include "w2g/W2GFilingFixture.h"

#include "foundation/StringTable.h"
#include "platform/ui/Guard.h"

namespace w2gfiling_test {
namespace {

// 38 characters of name and 25 of city, the most the table holds: a file the
// program wrote must give them back whole.
const char* const kLongName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ ABCDEFGHIJK";
const char* const kLongCity = "CITYNAMETHATISTWENTYFIVEX";

const QStringList kFiledColumns = {"TINType", "TIN",   "Name1", "Street", "Apartment", "City",  "State", "Zip",
                              "ZipExt",  "Foreign", "Street3", "Account", "Box1", "Box2", "Box3Type", "Box4",
                              "Box5",    "Box6",  "Box7",  "Box8",   "Box10",     "Box11", "Box12", "Box13",
                              "Box14",   "Box15", "Box17"};

class W2GEfile : public W2GFilingTest {
protected:
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S(kLongName)}, {"NameControl", S("ABCD")},
                   {"Street", S("1 MAIN ST")}, {"Apartment", S("4B")}, {"City", S(kLongCity)}, {"State", S("IL")},
                   {"Zip", S("60601")}, {"ZipExt", S("1234")}, {"Account", S("  DL-123")}, {"Box1", 1500.0},
                   {"Box2", QDate(2014, 3, 15)}, {"Box3Type", S("7")}, {"Box3Amount", 5.0}, {"Box4", 300.0},
                   {"Box5", S("TRX-0001")}, {"Box6", S("R1")}, {"Box7", 25.5}, {"Box8", S("C12")},
                   {"Box10", S("W3")}, {"Box11", S("DL-123")}, {"Box12", S("PASS9")}, {"Box13", S("WI")},
                   {"Box14", 1500.0}, {"Box15", 75.0}, {"Box16", 9.0}, {"Box17", 10.0}, {"Box18", S("MILWAUKEE")}});
        // Foreign, without an ID.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Box1", 600.0},
                   {"Box2", QDate(2014, 8, 9)}, {"Box3Type", S("1")}});
        // Lives in an excluded state but won in another: filed.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("NEW YORKER")}, {"Street", S("2 STATE ST")},
                   {"City", S("ALBANY")}, {"State", S("NY")}, {"Zip", S("12207")}, {"Box1", 1200.0},
                   {"Box2", QDate(2014, 7, 4)}, {"Box3Type", S("4")}, {"Box11", S("ID-3")}, {"Account", S("ID-3")}, {"Box13", S("IL")},
                   {"Box15", 20.0}});
        // Won in the excluded state: left out, though its address is not there.
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("WON IN NY")}, {"State", S("IL")}, {"Box1", 700.0},
                   {"Box3Type", S("2")}, {"Box13", S("NY")}});
        AddReturn({{"TIN", S("333333333")}, {"Name1", S("CORRECTED")}, {"State", S("IL")}, {"CorrectedG", true},
                   {"Box1", 800.0}, {"Box3Type", S("3")}});
        AddReturn({{"TIN", S("444444444")}, {"Name1", S("NOT FILED")}, {"Mag", false}, {"Box1", 900.0}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 1000.0}});
        window->txForm().Refresh();
    }
};

// The records hold the W-2G's boxes where the layout puts them, and the file
// is the expected one byte for byte; what it holds comes back as returns:
// the apartment joined to the street, box 13 the winner's state where a
// state tax was withheld, the boxes the file has no place for empty.
TEST_F(W2GEfile, ElectronicReportingWritesTheW2GRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("w2g/irstax_w2g.txt")), QString());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    QList<QByteArray> payees;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        if (record.startsWith('A')) {
            EXPECT_EQ(record.mid(5, 1), " ") << "never in the combined federal/state program";
            EXPECT_EQ(record.mid(25, 2), "W ");
            EXPECT_EQ(record.mid(27, 16), "127             ") << "amount codes 1, 2 and 7";
        }
        if (record.startsWith('B'))
            payees << record;
    }
    ASSERT_EQ(payees.size(), 3);
    const QByteArray& first = payees[0];
    // Columns of the layout, counted from 1.
    const auto at = [](const QByteArray& record, int column, int width) { return record.mid(column - 1, width); };
    EXPECT_EQ(at(first, 21, 20), "DL-123              ") << "the account trimmed";
    EXPECT_EQ(at(first, 55, 12), "000000150000");
    EXPECT_EQ(at(first, 67, 12), "000000030000");
    EXPECT_EQ(at(first, 79, 48), QByteArray(48, '0'));
    EXPECT_EQ(at(first, 127, 12), "000000002550");
    EXPECT_EQ(at(first, 248, 40), QByteArray(kLongName).leftJustified(40));
    EXPECT_EQ(at(first, 368, 40), QByteArray("1 MAIN ST 4B").leftJustified(40));
    EXPECT_EQ(at(first, 448, 40), QByteArray(kLongCity).leftJustified(40));
    EXPECT_EQ(at(first, 488, 11), "IL606011234");
    EXPECT_EQ(at(first, 547, 1), "7");
    EXPECT_EQ(at(first, 548, 8), "20140315");
    EXPECT_EQ(at(first, 556, 15), "TRX-0001       ");
    EXPECT_EQ(at(first, 571, 5), "R1   ");
    EXPECT_EQ(at(first, 576, 5), "C12  ");
    EXPECT_EQ(at(first, 581, 5), "W3   ");
    EXPECT_EQ(at(first, 586, 15), "DL-123         ");
    EXPECT_EQ(at(first, 601, 15), "PASS9          ");
    EXPECT_EQ(at(first, 663, 60), QByteArray("WI-777").leftJustified(60)) << "box 13's state id";
    EXPECT_EQ(at(first, 723, 12), "000000007500");
    EXPECT_EQ(at(first, 735, 12), "000000001000");
    EXPECT_EQ(at(first, 747, 2), "  ");
    EXPECT_EQ(at(payees[1], 547, 9), "120140809");
    EXPECT_EQ(at(payees[1], 556, 60), QByteArray(60, ' ')) << "no transaction, race, cashier, window or IDs";
    EXPECT_EQ(at(payees[1], 663, 60), QByteArray(60, ' '));
    EXPECT_EQ(at(payees[2], 248, 10), "NEW YORKER");

    const std::vector<QStringList> expected = {
        {"SSN", "123456789", kLongName, "1 MAIN ST 4B", "", kLongCity, "IL", "60601", "1234", "False", "", "DL-123",
         "15000000", "03/15/2014", "7", "3000000", "TRX-0001", "R1", "255000", "C12", "W3", "DL-123", "PASS9", "IL",
         "0", "750000", "100000"},
        {"EIN", "981234567", "PIERRE DUPONT", "10 RUE X", "", "", "", "", "", "True", "PARIS 75001 FRANCE", "",
         "6000000", "08/09/2014", "1", "0", "", "", "0", "", "", "", "", "", "0", "0", "0"},
        {"SSN", "111111111", "NEW YORKER", "2 STATE ST", "", "ALBANY", "NY", "12207", "", "False", "", "ID-3",
         "12000000", "07/04/2014", "4", "0", "", "", "0", "", "", "ID-3", "", "NY", "0", "200000", "0"},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    EXPECT_EQ(Rows(kFiledColumns), expected);
    EXPECT_TRUE(runner.AllRun());
}

// Records made by hand: without the amounts only the winner comes, without
// the type of wager that new returns of the window start with; a payee
// record of a year the import does not know brings no amounts; a winner
// without a state who had state tax withheld takes the client's state into
// box 13; a blank or impossible date won leaves the box empty.
TEST_F(W2GEfile, TheImportReadsTheAmountsOnlyWhenAskedAndFromKnownYears)
{
    // The window opens on a poker win: its new returns start as poker wins.
    AddReturn({{"Name1", S("LAST WINNER")}, {"Box3Type", S("8")}, {"Box2", QDate(2014, 2, 2)}});
    window = std::make_unique<TqlW2G>();
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QByteArray amounts[] = {PayeeRecord({{55, "000000100000"}, {547, "5"}, {548, "20140601"}, {556, "T-9"},
                                               {586, "FIRST"}, {723, "000000001500"}, {735, "000000000200"}}),
                                  PayeeRecord({{55, "000000200000"}, {547, "6"}, {548, "20121301"}, {488, "  "},
                                               {723, "000000000100"}}),
                                  PayeeRecord({{55, "000000300000"}, {547, "7"}, {548, "20120105"}}, "2012")};
    const QString path =
        WriteFile(PayerRecord("W") + amounts[0] + amounts[1] + amounts[2] + PayerRecord("A") + amounts[0]);
    const QStringList columns = {"Name1", "State", "Box1", "Box2", "Box3Type", "Box5", "Box11", "Box13", "Box15",
                                 "Box17"};
    struct Case {
        const char* name;
        bool includePayments;
        std::vector<QStringList> rows;
    };
    const Case cases[] = {
        {"with the amounts",
         true,
         {{"JOHN SMITH", "IL", "10000000", "06/01/2014", "5", "T-9", "FIRST", "IL", "150000", "20000"},
          {"JOHN SMITH", "", "20000000", "", "6", "", "", "IL", "10000", "0"},
          {"JOHN SMITH", "IL", "0", "", "", "", "", "", "0", "0"}}},
        {"without them",
         false,
         {{"JOHN SMITH", "IL", "0", "", "", "", "", "", "0", "0"},
          {"JOHN SMITH", "", "0", "", "", "", "", "", "0", "0"},
          {"JOHN SMITH", "IL", "0", "", "", "", "", "", "0", "0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTable();
        AnswerOptions(c.includePayments);
        window->ImportIRSTAXFile(path);
        EXPECT_EQ(shownCounts, std::make_pair(1, 3)) << "the 1099-MISC payer is not the W-2G's";
        EXPECT_EQ(Rows(columns), c.rows);
    }
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(W2GEfile, AFileWithoutW2GReturnsOfTheClientIsRefused)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QByteArray payee = PayeeRecord({{55, "000000100000"}});
    for (const QByteArray& file : {PayerRecord("A") + payee, PayerRecord("W", "2012") + payee,
                                   PayerRecord("W", "2014", "999999999") + payee}) {
        const QString path = WriteFile(file);
        prompter.Answer(ui::Ok, S("does not contain any W-2G returns for this filer"));
        ui::Guard([&] { window->ImportIRSTAXFile(path); });
    }
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(window->txForm().RecordCount(), 0);
}

}  // namespace
}  // namespace w2gfiling_test

// Electronic Reporting of 1099-Q returns and the IRSTAX import of the file it
// writes: the payee records against the layout of the 1099-Q payee record,
// the whole file against its expected file, and the returns read back.
#include "imports/FormFilingFixture.h"

#include "forms/retirement/FmQ.h"

namespace q_efile_test {
namespace {


// The columns read back after the import, in the order of each row of the expected list below.
const QStringList kFiledColumns = {"TINType", "TIN",   "Name1", "Street", "City", "State", "Zip",   "ZipExt",
                                   "Foreign", "Street3", "Account", "Box1", "Box2", "Box3", "Box4", "Box5P",
                                   "Box5S",   "Box5C", "Box6",  "FMV",    "DistCode"};

class QEfile : public formfiling_test::FormFilingTest {
protected:
    QEfile() : FormFilingTest("T00Q", {"Box1", "Box2", "Box3", "FMV"}, [] { return new TqlQ; }) {}

    void SeedReturns()
    {
        // Filed: its three amounts land at columns 55, 67 and 79 of the first payee record, and
        // its Box4, Box5S and Box6 marks become "121" at column 547.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"NameControl", S("PUBL")},
                   {"Street", S("1 Main St")}, {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"ZipExt", S("1234")}, {"Account", S("acct-1")}, {"Box1", 10000.0}, {"Box2", 1500.25},
                   {"Box3", 8499.75}, {"Box4", true}, {"Box5S", true}, {"Box6", true}, {"FMV", 300.0},
                   {"DistCode", S("2")}});
        // Earnings lost: filed as a negative amount. A Coverdell ESA, foreign.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Box1", 900.0},
                   {"Box2", -100.0}, {"Box3", -1000.0}, {"Box5C", true}});
        // Filed as the third payee; Box5P alone gives " 1 " at column 547.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("PRIVATE PLAN")}, {"Street", S("2 STATE ST")},
                   {"City", S("ALBANY")}, {"State", S("OR")}, {"Zip", S("97301")}, {"Box1", 1200.0},
                   {"Box5P", true}});
        // Its state is excluded: left out.
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("ONLY NY")}, {"State", S("NY")}, {"Box1", 700.0}});
        // One of the four returns kept out of the file, which is why the payee count is three.
        AddReturn({{"TIN", S("333333333")}, {"Name1", S("CORRECTED")}, {"CorrectedG", true}, {"Box1", 800.0}});
        // Also kept out of the file.
        AddReturn({{"TIN", S("444444444")}, {"Name1", S("NOT FILED")}, {"Mag", false}, {"Box1", 900.0}});
        // Also kept out of the file.
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 1000.0}});
        window->txForm().Refresh();
    }
};

// The records hold the 1099-Q's boxes where the layout puts them, and the
// file is the expected one byte for byte; what it holds comes back as
// returns, the program's kind into its one box.
TEST_F(QEfile, ElectronicReportingWritesThe1099QRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    // Excludes NY, so the "ONLY NY" return stays out.
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    // Fails if the Ok answer queued above was never asked for.
    ASSERT_TRUE(prompter.AllAnswered());
    // An empty string means the file matched the golden byte for byte.
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("retirement/irstax_1099q.txt")), QString());

    const QByteArray file = Irstax();
    // Every record is 750 bytes wide; the loop reads only the first 748 of each, so no check
    // touches the last two positions.
    ASSERT_EQ(file.size() % 750, 0);
    QList<QByteArray> payees;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        if (record.startsWith('A')) {
            EXPECT_EQ(record.mid(5, 1), " ") << "the 1099-Q is outside the combined federal/state program";
            EXPECT_EQ(record.mid(25, 2), "Q ");
            // Columns 28 to 43, blank after the three digits.
            EXPECT_EQ(record.mid(27, 16), "123             ");
        }
        if (record.startsWith('B'))
            payees << record;
    }
    ASSERT_EQ(payees.size(), 3);
    // Columns of the layout, counted from 1.
    const auto at = [](const QByteArray& record, int column, int width) { return record.mid(column - 1, width); };
    const QByteArray& first = payees[0];
    EXPECT_EQ(at(first, 21, 20), "ACCT-1              ");
    // Amount code 1: 10000.0 written as cents in 12 digits, 1000000 zero-padded.
    EXPECT_EQ(at(first, 55, 12), "000001000000");
    EXPECT_EQ(at(first, 67, 12), "000000150025");
    EXPECT_EQ(at(first, 79, 12), "000000849975");
    // Codes 4 to 16 occupy columns 91 through 235; the first return fills only codes 1 to 3.
    for (int code = 4; code <= 16; ++code)
        EXPECT_EQ(at(first, 55 + 12 * (code - 1), 12), "000000000000") << "amount code " << code;
    EXPECT_EQ(at(first, 547, 3), "121") << "a transfer, a state program, not the designated beneficiary";
    EXPECT_EQ(at(first, 723, 26), QByteArray(26, ' ')) << "no state or local tax, no CF/SF code";
    const QByteArray& second = payees[1];
    // -100.0 is 10000 cents: the minus takes the first of the 12 positions and 11 digits follow.
    EXPECT_EQ(at(second, 67, 12), "-00000010000") << "the earnings keep their sign";
    EXPECT_EQ(at(second, 79, 12), "-00000100000") << "so does the basis";
    // Only Box5C is set, so the middle position holds 3 and the other two stay blank.
    EXPECT_EQ(at(second, 547, 3), " 3 ");
    EXPECT_EQ(at(payees[2], 547, 3), " 1 ");

    // The import stores amounts scaled by 10000 (10000.0 as 100000000, 1500.25 as 15002500),
    // upper-cases the texts, and brings FMV back as 0 and DistCode empty even for the return
    // seeded with 300 and code 2.
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN Q PUBLIC", "1 MAIN ST", "CHICAGO", "IL", "60601", "1234", "False", "", "ACCT-1",
         "100000000", "15002500", "84997500", "True", "False", "True", "False", "True", "0", ""},
        {"EIN", "981234567", "PIERRE DUPONT", "10 RUE X", "", "", "", "", "True", "PARIS 75001 FRANCE", "",
         "9000000", "-1000000", "-10000000", "False", "False", "False", "True", "False", "0", ""},
        {"SSN", "111111111", "PRIVATE PLAN", "2 STATE ST", "ALBANY", "OR", "97301", "", "False", "", "", "12000000",
         "0", "0", "False", "True", "False", "False", "False", "0", ""},
    };
    // Empties the table so the rows checked below come from the import alone.
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    // The counts shown, 1 and 3, line up with the file's one A record and three B records.
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    EXPECT_EQ(Rows(kFiledColumns), expected);
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace q_efile_test

// Electronic Reporting of 1099-SA returns and the IRSTAX import of the file
// it writes: the payee records against the layout of the 1099-SA payee
// record, the whole file against its expected file, and the returns read back.
#include "imports/FormFilingFixture.h"

#include "forms/retirement/FmMSA.h"

namespace sa_efile_test {
namespace {


// The columns each imported row is checked against, in the order the expected rows list them.
// Names, streets, cities and accounts come back uppercase, so "acct-1" is read back as "ACCT-1".
const QStringList kFiledColumns = {"TINType", "TIN",  "Name1", "Street", "City", "State", "Zip",
                                   "Foreign", "Account", "Box1", "Box2",  "Box4", "DistributionCode",
                                   "Box5HSA", "Box5Archer", "Box5MSA"};

class SAEfile : public formfiling_test::FormFilingTest {
protected:
    SAEfile() : FormFilingTest("T00M", {"Box1", "Box2", "Box4"}, [] { return new TqlMSA; }) {}

    void SeedReturns()
    {
        // Four returns go in: two full ones, one that has only a New York address, and one that is
        // voided. Only the first two come back as payee records.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 Main St")},
                   {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("acct-1")},
                   {"Box1", 2500.5}, {"Box2", 12.25}, {"Box4", 30000.0}, {"DistributionCode", S("4")},
                   {"Box5HSA", true}});
        // A negative amount is filed as its magnitude.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("ARCHER AND MA")}, {"Street", S("2 STATE ST")},
                   {"City", S("SALEM")}, {"State", S("OR")}, {"Zip", S("97301")}, {"Box1", -40.0},
                   {"DistributionCode", S("1")}, {"Box5Archer", true}, {"Box5MSA", true}});
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("ONLY NY")}, {"State", S("NY")}, {"Box1", 700.0},
                   {"DistributionCode", S("1")}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 1000.0}});
        window->txForm().Refresh();
    }
};

TEST_F(SAEfile, ElectronicReportingWritesThe1099SARecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({S("NY")});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    // Filing runs with the e-file options answered with NY, and then with the prompt that allows
    // more returns to be appended to the file.
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("retirement/irstax_1099sa.txt")), QString());

    const QByteArray file = Irstax();
    // Each record takes 750 bytes, but only its first 748 are compared, so the last two bytes of
    // every record are left out.
    ASSERT_EQ(file.size() % 750, 0);
    QList<QByteArray> payees;
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        if (record.startsWith('A')) {
            EXPECT_EQ(record.mid(5, 1), " ");
            EXPECT_EQ(record.mid(25, 2), "M ");
            EXPECT_EQ(record.mid(27, 16), "124             ");
        }
        if (record.startsWith('B'))
            payees << record;
    }
    ASSERT_EQ(payees.size(), 2);
    // Columns are counted from 1, as in the layout, so column 55 with width 12 reads offsets 54
    // through 65.
    const auto at = [](const QByteArray& record, int column, int width) { return record.mid(column - 1, width); };
    const QByteArray& first = payees[0];
    // Amounts are written as twelve digits of cents padded with leading zeros. 2500.5 gives
    // 000000250050, 30000.0 gives 000003000000, and the unset field at column 79 stays all zeros.
    EXPECT_EQ(at(first, 55, 12), "000000250050");
    EXPECT_EQ(at(first, 67, 12), "000000001225");
    EXPECT_EQ(at(first, 79, 12), "000000000000");
    EXPECT_EQ(at(first, 91, 12), "000003000000");
    EXPECT_EQ(at(first, 545, 5), "4  1 ") << "code 4, an HSA";
    EXPECT_EQ(at(first, 723, 26), QByteArray(24, '0') + "  ") << "no state or local tax, no CF/SF code";
    // The Box 1 value of -40.0 is written as 4000 cents.
    EXPECT_EQ(at(payees[1], 55, 12), "000000004000");
    EXPECT_EQ(at(payees[1], 545, 5), "1 1 1") << "a Medicare Advantage MSA and an Archer MSA";

    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "JOHN Q PUBLIC", "1 MAIN ST", "CHICAGO", "IL", "60601", "False", "ACCT-1", "25005000",
         "122500", "300000000", "4", "True", "False", "False"},
        {"SSN", "111111111", "ARCHER AND MA", "2 STATE ST", "SALEM", "OR", "97301", "False", "", "400000", "0", "0",
         "1", "False", "True", "True"},
    };
    // The table is emptied first, so every row below comes only from the file. The voided return
    // and the New York return are not among them.
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    EXPECT_EQ(Rows(kFiledColumns), expected);
    // Without the payments the code still comes with the recipient.
    EmptyTable();
    // With AnswerOptions(false) the file is read again: Box 1 comes back as 0 and the HSA flag as
    // False, while the TIN and the distribution code still come through.
    AnswerOptions(false);
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(Rows({"TIN", "Box1", "DistributionCode", "Box5HSA"}),
              (std::vector<QStringList>{{"123456789", "0", "4", "False"}, {"111111111", "0", "1", "False"}}));
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace sa_efile_test

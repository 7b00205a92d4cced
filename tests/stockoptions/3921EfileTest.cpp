// Electronic Reporting of 3921 returns and the IRSTAX import of the file it
// writes: the payee records against the layout of the 3921 payee record
// (dates, shares rounded, box 6's 40 characters), the whole file against its
// expected file, and the returns read back; records made by hand for the
// share count and the dates that do not read.
#include "imports/FormFilingFixture.h"

#include "forms/stockoptions/F3921Filing.h"
#include "forms/stockoptions/Fm3921.h"
#include "platform/ui/Guard.h"

namespace f3921_efile_test {
namespace {

using formfiling_test::At;

class Efile3921 : public formfiling_test::FormFilingTest {
protected:
    Efile3921() : FormFilingTest("T00N", {"SharePrice", "FMV"}, [] { return new Tql3921; }) {}

    void SetClientFlag(const char* column, bool value)
    {
        ASSERT_TRUE(dm->Client.FindKey({kClient}));
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(column)).SetAsBoolean(value);
        dm->Client.Post();
    }

    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 Main St")},
                   {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("iso-1")},
                   {"OptionGranted", QDate(2012, 3, 15)}, {"OptionExercised", QDate(2014, 6, 30)},
                   {"SharePrice", 10.0}, {"FMV", 25.5}, {"SharesTransferred", 10.5},
                   {"Other1", S("NEWCO HOLDINGS INC")}, {"Other4", S("EIN 13-1234567")}});
        // A share count rounded down; only box 6's second line.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("MARY MAJOR")}, {"Street", S("2 STATE ST")},
                   {"City", S("SALEM")}, {"State", S("OR")}, {"Zip", S("97301")},
                   {"OptionGranted", QDate(2011, 5, 2)}, {"OptionExercised", QDate(2014, 9, 15)},
                   {"SharePrice", 1.25}, {"SharesTransferred", 10.4}, {"Other2", S("  ONLY SECOND")}});
        // Four full lines: the first 40 characters of their 103 are filed.
        AddReturn({{"TIN", S("222222222")}, {"Name1", S("FULL LINES")}, {"Street", S("3 OAK ST")}, {"City", S("PEORIA")},
                   {"State", S("IL")}, {"Zip", S("61602")}, {"OptionGranted", QDate(2010, 1, 4)},
                   {"OptionExercised", QDate(2014, 12, 31)}, {"SharesTransferred", 100000.0},
                   {"Other1", S("ABCDEFGHIJKLMNOPQRSTUVWXY")}, {"Other2", S("0123456789012345678901234")},
                   {"Other3", S("ZYXWVUTSRQPONMLKJIHGFEDCB")}, {"Other4", S("9876543210987654321098765")}});
        AddReturn({{"TIN", S("555555555")}, {"Name1", S("VOIDED")}, {"Void", true}, {"SharePrice", 1.0}});
        window->txForm().Refresh();
    }
};

TEST_F(Efile3921, Box6IsJoinedWithItsBlanksAndCutTo40)
{
    using F3921Filing::OtherThanTransferor;
    EXPECT_EQ(OtherThanTransferor({"ACME", "", "", "EIN 1"}), S("ACME   EIN 1"));
    EXPECT_EQ(OtherThanTransferor({"", "ONLY", "", ""}), S("ONLY"));
    // Each line as stored, its own blanks kept; only the ends of the whole are trimmed.
    EXPECT_EQ(OtherThanTransferor({"ACME ", "  EIN 1", "", ""}), S("ACME    EIN 1"));
    EXPECT_EQ(OtherThanTransferor({"  ACME", "EIN 1  ", " ", ""}), S("ACME EIN 1"));
    EXPECT_EQ(OtherThanTransferor({"ACME", "  ", "  ", "EIN"}), S("ACME") + QString(7, QLatin1Char(' ')) + S("EIN"));
    EXPECT_EQ(OtherThanTransferor({QString(25, 'A'), QString(25, 'B'), QString(25, 'C'), QString(25, 'D')}),
              QString(25, 'A') + S(" ") + QString(14, 'B'));
}

// A client in the combined federal/state program files these returns
// outside it: no code on the payer or the payees.
TEST_F(Efile3921, ElectronicReportingWritesThe3921RecordsAndTheImportReadsThemBack)
{
    SetClientFlag("CFSP", true);
    SeedReturns();
    AnswerEfileOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("stockoptions/irstax_3921.txt")), QString());

    const QByteArray file = Irstax();
    ASSERT_EQ(file.size() % 750, 0);
    for (qsizetype at = 0; at < file.size(); at += 750) {
        const QByteArray record = file.mid(at, 748);
        if (record.startsWith('A')) {
            EXPECT_EQ(At(record, 6, 1), " ") << "the payer does not claim the combined program";
            EXPECT_EQ(At(record, 26, 2), "N ");
            EXPECT_EQ(At(record, 28, 16), "34              ");
        }
        EXPECT_FALSE(record.startsWith('K')) << "no state totals";
    }
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    ASSERT_EQ(payees.size(), 3);
    EXPECT_EQ(At(payees[0], 55, 24), QByteArray(24, '0'));
    EXPECT_EQ(At(payees[0], 79, 12), "000000001000");
    EXPECT_EQ(At(payees[0], 91, 12), "000000002550");
    EXPECT_EQ(At(payees[0], 547, 16), "2012031520140630");
    EXPECT_EQ(At(payees[0], 563, 8), "00000011") << "10.5 shares, halves up";
    EXPECT_EQ(At(payees[0], 575, 40), "NEWCO HOLDINGS INC   EIN 13-1234567     ");
    EXPECT_EQ(At(payees[0], 663, 60), QByteArray(60, ' ')) << "no special data entries";
    EXPECT_EQ(At(payees[0], 747, 2), "  ") << "no combined federal/state code";
    EXPECT_EQ(At(payees[1], 547, 16), "2011050220140915");
    EXPECT_EQ(At(payees[1], 563, 8), "00000010");
    EXPECT_EQ(At(payees[1], 575, 40), QByteArray("ONLY SECOND").leftJustified(40, ' '));
    EXPECT_EQ(At(payees[2], 563, 8), "00100000");
    EXPECT_EQ(At(payees[2], 575, 41), "ABCDEFGHIJKLMNOPQRSTUVWXY 01234567890123 ");

    const QStringList columns = {"TIN",    "Name1",  "State",  "OptionGranted", "OptionExercised", "SharePrice",
                                 "FMV",    "SharesTransferred", "Other1",        "Other2",          "Other3", "Other4"};
    const std::vector<QStringList> expected = {
        // Box 6's first 25 characters in the first line, the next 15 in the second.
        {"123456789", "JOHN Q PUBLIC", "IL", "03/15/2012", "06/30/2014", "100000", "255000", "11",
         "NEWCO HOLDINGS INC   EIN", "13-1234567", "", ""},
        {"111111111", "MARY MAJOR", "OR", "05/02/2011", "09/15/2014", "12500", "0", "10", "ONLY SECOND", "", "", ""},
        {"222222222", "FULL LINES", "IL", "01/04/2010", "12/31/2014", "0", "0", "100000", "ABCDEFGHIJKLMNOPQRSTUVWXY",
         "01234567890123", "", ""},
    };
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 3));
    EXPECT_EQ(Rows(columns), expected);
    // Without the payments: the employee alone, the boxes at a new return's values.
    EmptyTable();
    AnswerOptions(false);
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(Rows({"TIN", "OptionGranted", "SharePrice", "SharesTransferred", "Other1"}),
              (std::vector<QStringList>{{"123456789", "01/01/2014", "0", "0", ""},
                                        {"111111111", "01/01/2014", "0", "0", ""},
                                        {"222222222", "01/01/2014", "0", "0", ""}}));
    EXPECT_TRUE(runner.AllRun());
}

// A return whose dates were never keyed: the zero date a new return holds
// and an empty date both leave their fields blank, not 18991230.
TEST_F(Efile3921, DatesNotKeyedAreFiledBlank)
{
    AddReturn({{"TIN", S("111111111")}, {"Name1", S("MARY MAJOR")}, {"Street", S("2 STATE ST")},
               {"City", S("SALEM")}, {"State", S("OR")}, {"Zip", S("97301")}, {"OptionGranted", rtl::ZeroDate()},
               {"SharePrice", 1.25}, {"SharesTransferred", 10.0}});
    window->txForm().Refresh();
    AnswerEfileOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(Irstax());
    ASSERT_EQ(payees.size(), 1);
    EXPECT_EQ(At(payees[0], 547, 16), QByteArray(16, ' ')) << "no dates, the zero date neither";
    EXPECT_EQ(At(payees[0], 563, 8), "00000010");
    EXPECT_TRUE(runner.AllRun());
}

// Records made by hand: blanks leave the share count and the dates as a new
// return has them; a count or a date that does not read ends the import
// with nothing kept.
TEST_F(Efile3921, TheImportReadsTheShareCountAndRefusesOneThatIsNoNumber)
{
    using irstaximport_test::PayeeRecord;
    using irstaximport_test::PayerRecord;
    const QString good = WriteFile(PayerRecord("N") + PayeeRecord({{547, "20130102"}, {563, "00000100"}}) +
                                   PayeeRecord({{555, "20140501"}}) + PayerRecord("Z") +
                                   PayeeRecord({{563, "00000007"}}),
                                   S("GOOD"));
    AnswerOptions();
    window->ImportIRSTAXFile(good);
    EXPECT_EQ(shownCounts, std::make_pair(1, 2)) << "the 3922 payer is not the 3921's";
    EXPECT_EQ(Rows({"OptionGranted", "OptionExercised", "SharesTransferred"}),
              (std::vector<QStringList>{{"01/02/2013", "", "100"}, {"01/01/2014", "05/01/2014", "0"}}));

    struct Bad {
        int column;
        const char* text;
        const char* message;
    } const cases[] = {
        {563, "0000010X", "'0000010X' is not a valid floating point value"},
        {547, "20141301", "is not a valid date"},
        {555, "2014AB01", "is not a valid date"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.text);
        EmptyTable();
        const QString bad = WriteFile(PayerRecord("N") + PayeeRecord({}) + PayeeRecord({{c.column, c.text}}), S("BAD"));
        AnswerOptions();
        prompter.Answer(ui::Ok, S(c.message));
        ui::Guard([&] { window->ImportIRSTAXFile(bad); });
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_EQ(window->txForm().RecordCount(), 0) << "nothing of a failed import stays";
    }
    EXPECT_TRUE(runner.AllRun());
}

}  // namespace
}  // namespace f3921_efile_test

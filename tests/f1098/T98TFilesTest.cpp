// The 1098-T's filing and files: Electronic Reporting against the layout of
// its payee record and its expected file, the IRSTAX import of that file
// back into equal returns (the student's boxes with or without the
// amounts), the text import of its 27 columns and its payments-or-billed
// rule, roll forward with the reporting-method box, and its export,
// print-and-mail and backup files.
#include "imports/FormFilingFixture.h"

#include "forms/f1098/FmT98T.h"
#include "forms/f1098/T98TForms.h"
#include "foundation/T98T_f.h"
#include "framework/importexport/RollForward.h"

namespace t98t_files_test {
namespace {

using formfiling_test::At;

// Runs the form-filing checks against the "T008" table through a TqlT98T window; each test seeds
// its own returns with AddReturn, ImportText or MakePriorYear and reads them back through Rows.
class T98TFiles : public formfiling_test::FormFilingTest {
protected:
    // The six boxes handed to the base fixture are the ones stored as money, scaled by 10000 in
    // the table (Box1 12500.0 reads back as "125000000"). Boxes 3 and 7 and the half-time and
    // graduate marks are booleans and are not in the list.
    T98TFiles()
        : FormFilingTest("T008", {"Box1", "Box2", "Box4", "Box5", "Box6", "Box10"}, [] { return new TqlT98T; })
    {
    }

    // Two students who go out and two who do not.
    void SeedReturns()
    {
        // Jane fills every box, with negative boxes 4 and 6 to show how signs go out. Her Name2
        // has an accented letter, which the file carries upper-cased and flattened ("C/O PENA").
        // Her apartment is joined to her street in the file.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JANE Q STUDENT")}, {"Name2", S("c/o Peña")},
                   {"NameControl", S("STUD")}, {"Street", S("1 Campus Dr")}, {"Apartment", S("12b")},
                   {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")}, {"ZipExt", S("1234")},
                   {"Account", S("sp-77")}, {"Box1", 12500.0}, {"Box3", true}, {"Box4", -250.0},
                   {"Box5", 3000.0}, {"Box6", -100.5}, {"Box7", true}, {"Halftime", true}, {"Box10", 75.25},
                   {"Email", S("jane@example.edu")}, {"BulkTinId", 4242}, {"RGuid", S("0123456789ABCDEF")},
                   {"Printed", true}, {"Notes", S("First line\r\nsecond")}, {"W9Date", QDate(2014, 1, 5)}});
        // Pierre is foreign, so his city line is in Street3 and his Zip and State are empty. He
        // has only box 2 and the graduate mark.
        AddReturn({{"TIN", S("987654321")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Box2", 8000.0},
                   {"Graduate", true}, {"Summary", false}, {"BulkTinId", 7}, {"RGuid", S("FEDCBA98")}});
        // With Mag false this return is kept out of the file, which is why only two payee records
        // are expected.
        AddReturn({{"TIN", S("444444445")}, {"Name1", S("NOT FILED")}, {"Mag", false}, {"Box1", 900.0}});
        // The void return is left out of the file as well.
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 1000.0}});
        // Refreshes the window's view so that it sees the rows AddReturn appended.
        window->txForm().Refresh();
    }
};

// Columns compared after the IRSTAX import, in the order the expected rows are built: the thirteen
// name-and-address values of jane1 and pierre1, then the ten box values.
const QStringList kFiledColumns = {"TINType", "TIN",  "Name1", "Name2", "NameControl", "Street", "City", "State",
                                   "Zip",     "ZipExt", "Foreign", "Street3", "Account", "Box1", "Box2", "Box3",
                                   "Box4",    "Box5", "Box6",  "Box7",  "Halftime",    "Graduate", "Box10"};

TEST_F(T98TFiles, ElectronicReportingWritesThe1098TRecordsAndTheImportReadsThemBack)
{
    SeedReturns();
    AnswerEfileOptions({});
    // The prompt shown once the file is written is answered Ok; the next line asserts that it was
    // actually asked.
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    ASSERT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(testsupport::CompareWithGolden(Irstax(), S("f1098/irstax_1098t.txt")), QString());

    const QByteArray file = Irstax();
    // Records are fixed at 750 bytes, so the loop steps from record start to record start and
    // looks at each one's first byte.
    ASSERT_EQ(file.size() % 750, 0);
    for (qsizetype k = 0; k < file.size(); k += 750)
        if (file.at(k) == 'A') {
            const QByteArray payer = file.mid(k, 748);
            EXPECT_EQ(At(payer, 26, 2), "8 ") << "the 1098-T's type of return";
            EXPECT_EQ(At(payer, 28, 16), "123457          ") << "its amount codes";
        }
    // Only the two filed, non-void returns give payee records, in the order they were added.
    const QList<QByteArray> payees = formfiling_test::PayeeRecords(file);
    ASSERT_EQ(payees.size(), 2);
    // Box 1 to amount 1, box 2 to 2, box 4 to 3, box 5 to 4, box 6 to 5, box 10 to 7.
    const QByteArray& jane = payees[0];
    // The account is upper-cased ("sp-77" becomes "SP-77") and blank-padded to 20 characters.
    EXPECT_EQ(At(jane, 21, 20), "SP-77               ");
    // Amounts are whole cents in 12 zero-padded digits: box 1's 12500.00 is 1250000 cents, giving
    // "000001250000".
    EXPECT_EQ(At(jane, 55, 12), "000001250000");
    // Jane has no box 2, so amount 2 is all zeros.
    EXPECT_EQ(At(jane, 67, 12), "000000000000");
    // The adjustments go out as amounts whatever their sign: the IRS takes them for reductions.
    EXPECT_EQ(At(jane, 79, 12), "000000025000");
    // Box 5's 3000.00 is 300000 cents.
    EXPECT_EQ(At(jane, 91, 12), "000000300000");
    // Box 6's -100.50 goes out as 10050 cents, with the sign dropped.
    EXPECT_EQ(At(jane, 103, 12), "000000010050");
    // Amount 6 has no box mapped to it and is always zero.
    EXPECT_EQ(At(jane, 115, 12), "000000000000");
    // Box 10's 75.25 goes out as amount 7, which is 7525 cents.
    EXPECT_EQ(At(jane, 127, 12), "000000007525");
    // Amount code n starts at 55 + 12 × (n − 1); code 8 starts at 139, just after amount 7.
    for (int code = 8; code <= 16; ++code)
        EXPECT_EQ(At(jane, 55 + 12 * (code - 1), 12), "000000000000") << "amount code " << code;
    EXPECT_EQ(At(jane, 368, 40).trimmed(), "1 CAMPUS DR 12B") << "the street, a blank and the apartment";
    EXPECT_EQ(At(jane, 547, 4), "1 11") << "half-time, not graduate, January to March, method changed";
    EXPECT_EQ(At(jane, 663, 60), QByteArray(60, ' ')) << "no special data";
    const QByteArray& pierre = payees[1];
    EXPECT_EQ(At(pierre, 67, 12), "000000800000");
    EXPECT_EQ(At(pierre, 247, 1), "1") << "a foreign student";
    EXPECT_EQ(At(pierre, 448, 40).trimmed(), "PARIS 75001 FRANCE");
    // For Pierre the half-time place is blank and the graduate place is "1". Boxes 7 and 3 are
    // blank because he has neither mark.
    EXPECT_EQ(At(pierre, 547, 4), " 1  ");

    // These are Jane's values as the import returns them: upper-cased, the accent flattened, the
    // street still carrying the apartment, Foreign "False" and Street3 empty.
    const QStringList jane1 = {"SSN", "123456789", "JANE Q STUDENT", "C/O PENA", "STUD", "1 CAMPUS DR 12B",
                               "CHICAGO", "IL", "60601", "1234", "False", "", "SP-77"};
    // Fields the file never carried for Pierre come back empty.
    const QStringList pierre1 = {"SSN", "987654321", "PIERRE DUPONT", "", "", "10 RUE X", "", "", "", "", "True",
                                 "PARIS 75001 FRANCE", ""};
    // The table is emptied first so that the rows compared afterwards are only the imported ones.
    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    // The amounts come back scaled by 10000 and all positive. Box 4's -250 returns as "2500000"
    // and box 6's -100.5 as "1005000", because the file held no sign.
    EXPECT_EQ(Rows(kFiledColumns),
              (std::vector<QStringList>{
                  jane1 + QStringList{"125000000", "0", "True", "2500000", "30000000", "1005000", "True", "True",
                                      "False", "752500"},
                  pierre1 + QStringList{"0", "80000000", "False", "0", "0", "0", "False", "False", "True", "0"}}));

    // Without the amounts the student's boxes are read all the same.
    EmptyTable();
    // The import runs again, this time answering the options not to read the amounts.
    AnswerOptions(false);
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    // Without the amounts, every money box is 0, yet boxes 3 and 7 and the half-time and graduate
    // marks are still read from the record.
    EXPECT_EQ(Rows({"Box1", "Box2", "Box4", "Box10", "Box3", "Box7", "Halftime", "Graduate"}),
              (std::vector<QStringList>{{"0", "0", "0", "0", "True", "True", "True", "False"},
                                        {"0", "0", "0", "0", "False", "False", "False", "True"}}));
    // Asserts that every run the test expected did take place.
    EXPECT_TRUE(runner.AllRun());
}

// A line: the student, the account from column 14, boxes 1 to 10, the
// printed mark, the e-mail and no client Id.
QString Line(const char* tin, const char* box1, const char* box2, std::vector<std::pair<int, const char*>> changes = {})
{
    // There are 27 fields, indexed from 0, while the importer's error messages count columns from
    // 1. Index 13 is the account (column 14), 14 and 15 are boxes 1 and 2, 16 to 23 are box 3
    // through box 10, 24 is the printed mark, 25 the e-mail and 26 the client Id. An "X" sets a
    // mark.
    QStringList fields = {"JANE Q STUDENT", "", "1 CAMPUS DR", "", "CHICAGO", "IL", "60601-1234", "", "", "",
                          "SSN", tin, "STUD", "SP-77", box1, box2, "X", "-10", "500", "0", "", "X", "", "25.5", "",
                          "j@x.edu", ""};
    // Each change replaces the field at a 0-based index, so {16, ""} clears box 3.
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    // Fields are joined with plain commas and never quoted, so a text holding a comma would shift
    // the columns.
    return fields.join(QLatin1Char(','));
}

// Columns checked after each text import. The Zip's "60601-1234" is split into Zip and ZipExt, and
// Summary and Mag are checked even though the line has no column for them.
const QStringList kTextColumns = {"TIN",  "Zip",  "ZipExt", "Account", "Apartment", "Box1", "Box2",
                                  "Box3", "Box4", "Box5",   "Box6",    "Box7",      "Halftime", "Graduate",
                                  "Box10", "Printed", "Email", "Summary", "Mag"};

TEST_F(T98TFiles, TheTextImportReadsThe27ColumnsAndRefusesABadFileWhole)
{
    // Amounts are scaled by 10000: 1234.50 becomes "12345000", box 4's -10 becomes "-100000" and
    // box 10's 25.5 becomes "255000". The spaced TIN "123 45 6789" is stored as "123456789".
    const QStringList first = {"123456789", "60601", "1234", "SP-77", "", "12345000", "0", "True", "-100000",
                               "5000000", "0", "False", "True", "False", "255000", "False", "j@x.edu", "True", "True"};
    // The second row follows its line's changes: box 1 is 0, box 2's 2.50 is "25000", box 3 and
    // the half-time mark are cleared, and box 7, the graduate mark and the printed mark are set.
    QStringList second = first;
    second[0] = "987654321";
    second[5] = "0";
    second[6] = "25000";
    second[7] = "False";
    second[11] = "True";
    second[12] = "False";
    second[13] = "True";
    second[15] = "True";
    // Each case gives its lines, the rows expected and an error text. Every failing case expects
    // no rows at all, so in the second case even the valid first line is not kept.
    const std::vector<TextCase> cases = {
        {"payments on one line, billed amounts on the other",
         {Line("123 45 6789", "1234.50", "0"),
          Line("987654321", "0", "2.50", {{16, ""}, {20, "X"}, {21, ""}, {22, "X"}, {24, "X"}})},
         {first, second},
         ""},
        {"payments and billed amounts on one line",
         {Line("123456789", "1", "0"), Line("987654321", "100", "50")}, {},
         "Report either Box 1 or Box 2, not both"},
        // Read before anything is written: the empty billed column of a line without payments too.
        {"billed amounts empty", {Line("123456789", "0", "")}, {}, "is not a valid floating point value (column 16)"},
        {"a bad amount in box 10", {Line("123456789", "0", "0", {{23, "1O"}})}, {},
         "'1O' is not a valid floating point value (column 24)"},
        {"26 columns", {Line("123456789", "1", "0").section(QLatin1Char(','), 0, 25)}, {},
         "is not a valid 1098-T import file!"},
    };
    // Runs each case against an empty table and compares the listed columns.
    ExpectTextImports(cases, kTextColumns);
}

TEST_F(T98TFiles, RollupAddsTheAmountsAndKeepsTheFirstLinesMarks)
{
    // Both lines share one TIN and are rolled up into one return. The second line clears box 3 and
    // the half-time mark, sets the graduate mark and changes the e-mail.
    ImportText({Line("123456789", "1000.00", "0"),
                Line("123456789", "500.00", "0", {{16, ""}, {21, ""}, {22, "X"}, {25, "new@x.edu"}})},
               2, true);
    // The amounts add up: box 1 1000 + 500 gives "15000000", box 4 -10 + -10 gives "-200000" and
    // box 10 25.5 + 25.5 gives "510000". The marks stay those of the first line, while the e-mail
    // is taken from the second.
    EXPECT_EQ(Rows({"TIN", "Box1", "Box4", "Box5", "Box10", "Box3", "Halftime", "Graduate", "Email"}),
              (std::vector<QStringList>{
                  {"123456789", "15000000", "-200000", "10000000", "510000", "True", "True", "False", "new@x.edu"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// The amounts and the student's boxes come unless a new year starts; box 3
// is the options' reporting-method box whatever else is asked.
TEST_F(T98TFiles, RollForwardCarriesTheBoxesAndBox3IsTheReportingMethodBox)
{
    // The prior year holds one full return and one void return. The void one never appears in the
    // rows afterwards, so it is not carried forward.
    MakePriorYear(T98T_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JANE Q STUDENT")}, {"Street", S("1 CAMPUS DR")}, {"City", S("CHICAGO")},
                    {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("SP-77")}, {"BulkTinId", 4242},
                    {"Box1", 1000.0}, {"Box2", 0.0}, {"Box3", true}, {"Box4", -10.0}, {"Box5", 50.0}, {"Box6", 5.0},
                    {"Box7", true}, {"Halftime", true}, {"Graduate", true}, {"Box10", 2.0}, {"Printed", true}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN",  "Name1", "Account", "BulkTinId", "Box1",     "Box4",     "Box5",  "Box6",
                                 "Box7", "Halftime", "Graduate", "Box10", "Printed", "Box3"};
    const QStringList student = {"123456789", "JANE Q STUDENT", "SP-77", "4242"};
    // Amounts go to zero and every mark, the printed one included, is cleared.
    const QStringList cleared = {"0", "0", "0", "0", "False", "False", "False", "0", "False"};
    // The prior year's values as stored: box 1's 1000 is "10000000" and box 4's -10 is "-100000".
    const QStringList kept = {"10000000", "-100000", "500000", "50000", "True", "True", "True", "20000", "True"};

    // A first argument of true starts a new year and clears the student's boxes. Box 3 stays False
    // even though it was set in the prior year.
    RollForward(true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{student + cleared + QStringList{"False"}}));
    EmptyTable();
    // The last argument answers the reporting-method box, and box 3 follows that answer rather
    // than the prior year.
    RollForward(true, 1, 1, true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{student + cleared + QStringList{"True"}}));
    EmptyTable();
    // Without a new year the amounts and marks carry over, but box 3 is still not copied from the
    // prior year.
    RollForward(false);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{student + kept + QStringList{"False"}}));
}

TEST(T98TRollForwardBox, IsCaptionedForTheTaxYear)
{
    // The option must clear no fields, since its answer only sets box 3.
    const entry::RollForwardDesc& roll = *T98Forms::T98TDesc().rollForward;
    EXPECT_EQ(roll.option.caption, S("Check if you have changed your reporting method for 2014"));
    EXPECT_EQ(roll.option.help, 2400);
    EXPECT_TRUE(roll.option.erases.isEmpty());
}

TEST_F(T98TFiles, PrintAndMailAndExportWriteTheirColumns)
{
    SeedReturns();
    ExpectPrintAndMailAndExport(S("008_ACME01.txt"), S("f1098/pmail_1098-T.txt"),
                                {"Email", "BulkTinResult", "NameControl", "Account", "Box1", "Box2", "Box3", "Box4",
                                 "Box5", "Box6", "Box7", "Box10", "Halftime", "Graduate", "CreateDate", "CreateUser",
                                 "UpdateDate", "UpdateUser", "Printed", "Summary", "Mag", "W9Date", "TaxpayerID"},
                                {"TIN", "TINType", "B1Date", "B2Date", "Notes", "RGuid", "BulkTinId", "Counter", "Void",
                                 "CorrectedG", "CorrectedC", "Id", "CreateDay", "UpdateDay"});
}

// The backup's header names every stored column once, in the order the
// 1098-T has always written them; the returns not void come back whole.
TEST_F(T98TFiles, BackupRestoresTheReturns)
{
    // The header's order is fixed and upper-cased; the golden backup file below depends on it.
    EXPECT_EQ(window->Desc().returnFiles->backupColumns.join(QLatin1Char(',')),
              S("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
                "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,BOX3,BOX4,BOX5,BOX6,"
                "BOX7,HALFTIME,GRADUATE,BOX10,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,"
                "EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE"));
    // Both lists are sorted before comparing, so the check is on membership only: no stored column
    // is missing from the backup and none is added.
    QStringList backup = window->Desc().returnFiles->backupColumns;
    QStringList stored = StoredColumns();
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored);
    // The quoted nickname and the CRLF in Notes exercise quoting and line breaks inside a field of
    // the backup.
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JANE \"JJ\" STUDENT")}, {"Street", S("1 CAMPUS DR")},
               {"Box1", 1234.56}, {"Box3", true}, {"Box4", -5.0}, {"Halftime", true}, {"Box10", 0.5},
               {"Notes", S("a\r\nb")}, {"W9Date", QDate(2014, 1, 5)}, {"BulkTinId", 4242}});
    AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE")}, {"Box2", 9.99},
               {"Graduate", true}, {"Box7", true}, {"BulkTinId", 7}});
    // A void return is added so that the restore shows only the non-void returns coming back.
    AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}});
    window->txForm().Refresh();
    ExpectBackupRestoresTheReturns(S("1098-T"), S("008"));
    // The written backup is compared byte for byte with its golden copy.
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(folder.filePath(S("RE2014_ACME01_1098-T.008"))),
                                             S("f1098/backup_1098-T.txt")),
              QString());
}

// The export of every column the window offers, in the order it chooses them first.
TEST_F(T98TFiles, TheExportWritesEveryOfferedColumn)
{
    SeedReturns();
    ExpectExportOfEveryOfferedColumn(S("f1098/export_1098-T.csv"));
}

// Another client's return comes whole but for its client and identifier; its void one stays.
TEST_F(T98TFiles, AnotherClientsReturnsAreCopied)
{
    ImportAnotherClient({{"TIN", S("123456789")}, {"Name1", S("JANE Q STUDENT")}, {"Box5", 12.5}, {"Graduate", true}});
    // Box 5's 12.5 is stored as "125000", and the copied return takes the current client's Id,
    // "ACME01".
    EXPECT_EQ(Rows({"TIN", "Name1", "Box5", "Graduate", "Id"}),
              (std::vector<QStringList>{{"123456789", "JANE Q STUDENT", "125000", "True", "ACME01"}}));
}

}  // namespace
}  // namespace t98t_files_test

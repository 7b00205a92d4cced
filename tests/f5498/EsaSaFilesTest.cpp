// The 5498-ESA's and 5498-SA's own files: the text import of their 19 and
// 25 columns with the checks made before anything is written, the roll-up
// of a second line, roll forward, the export and print-and-mail files, and
// a backup restored into equal returns; a 5498 backup restored in the
// 5498-SA window fills only the columns both tables have.
#include "imports/FormFilingFixture.h"

#include "forms/f5498/Fm5498E.h"
#include "forms/f5498/Fm5498M.h"
#include "foundation/T5498E_f.h"
#include "foundation/T5498S_f.h"
#include "framework/importexport/uExportOptions.h"

#include <QDir>

namespace esa_sa_files_test {
namespace {


// Shared fixture for the 5498-ESA and 5498-SA windows, with its constructor taken from
// FormFilingTest. Each subclass passes its table code, its box columns and a factory for its
// window. SeedReturns fills the table, and the tests then run export, print-and-mail or backup
// against it.
class ContributionFiles : public formfiling_test::FormFilingTest {
protected:
    using FormFilingTest::FormFilingTest;

    // Two returns and a void one: a participant at home with every box
    // filled, one abroad, and the void one.
    void SeedReturns(const formfiling_test::Values& boxes, const formfiling_test::Values& abroadBoxes)
    {
        // The home return fills identifiers, stamps and notes with a quoted nickname, a non-ASCII
        // letter, a CR LF line break and a caret. The expected export and print-and-mail files are
        // compared with these exact values.
        formfiling_test::Values first = {
            {"TIN", S("123456789")},         {"Name1", S("JOHN \"JACK\" PUBLIC")}, {"Name2", S("c/o Peña, Inc.")},
            {"Street", S("1 MAIN ST")},      {"City", S("MADISON")},               {"State", S("WI")},
            {"Zip", S("53703")},             {"ZipExt", S("1234")},                {"Account", S("ACCT-1")},
            {"BulkTinId", 4242},             {"BulkTinResult", S("1")},            {"Email", S("j@example.com")},
            {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")}, {"W9Date", QDate(2014, 1, 5)},
            {"Notes", S("First line\r\nsecond ^ line")},      {"Printed", true},
            {"CreateDate", QDateTime(QDate(2014, 2, 3), QTime(9, 30))}, {"CreateUser", S("clerk")}};
        // The form's own boxes go after the common fields, so one seeding routine serves both
        // forms.
        first.insert(first.end(), boxes.begin(), boxes.end());
        AddReturn(first);
        // The return abroad has an EIN, the Foreign mark, its city line in Street3, Summary off
        // and a short RGuid, so the expected files also cover a return that differs from the home
        // one in each of these.
        formfiling_test::Values abroad = {{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")},
                                          {"Foreign", true},     {"Street", S("10 RUE X")},
                                          {"Street3", S("PARIS 75001 FRANCE")}, {"Summary", false},
                                          {"BulkTinId", 7},      {"RGuid", S("FEDCBA98")}};
        abroad.insert(abroad.end(), abroadBoxes.begin(), abroadBoxes.end());
        AddReturn(abroad);
        // A void return with a nonzero box. The print-and-mail prompt expected below counts 1
        // exported and 2 excluded out of these three returns.
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 5000.0}});
        // Refresh the window's form so it shows the rows just added before any menu runs.
        window->txForm().Refresh();
    }

    // The export of every column the window offers and the print-and-mail
    // file of its unprinted returns against their expected files.
    void ExpectExportAndPrintAndMail(const char* form, const char* code)
    {
        // The exported columns are the chosen ones followed by the offered ones, so every column
        // the window lists is written.
        const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
        const QString path = folder.filePath(S("export.csv"));
        TfmExportOptions options;
        irstaximport_test::RecordingFeedback feedback;
        window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
        // CompareWithGolden returns an empty string on a match, e.g. against
        // f5498/export_5498-ESA.csv for the ESA window.
        EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path),
                                                 S("f5498/export_") + S(form) + S(".csv")),
                  QString());

        // PMailFolder and SuppressZero are globals, so their old values are saved here and put
        // back after the file is checked.
        const QString pmail = Main::PMailFolder;
        const bool suppress = Main::SuppressZero;
        Main::PMailFolder = folder.path();
        Main::SuppressZero = true;
        // The prompts are answered in the order the menu asks them: confirm the destination,
        // decline truncating SSNs, then acknowledge the totals.
        prompter.Answer(ui::Yes, S(form) + S(" forms for client \"ACME01\" will be written to"))
            .Answer(ui::No, S("Do you want to truncate social security numbers?"))
            .Answer(ui::Ok, S("Print and Mail file successfully created!\r\n\r\nTotal records exported = 1\r\n"
                              "Total records excluded = 2"));
        window->RunMenu(S("muMainFilePrintandMail"));
        EXPECT_TRUE(prompter.AllAnswered());
        // Exactly one file may match the code, named after client ACME01, e.g. 00V_ACME01.txt for
        // the 5498-ESA.
        const QStringList written = QDir(folder.path()).entryList({S(code) + S("_*.txt")});
        ASSERT_EQ(written, QStringList{S(code) + S("_ACME01.txt")});
        EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(folder.filePath(written[0])),
                                                 S("f5498/pmail_") + S(form) + S(".txt")),
                  QString());
        Main::PMailFolder = pmail;
        Main::SuppressZero = suppress;

        // Offered: the boxes, the marks and the stamps; never the
        // identifiers, the B-notice dates or a CF/SF state.
        const QStringList offered = ExportOffered();
        // Boxes, e-mail, taxpayer ID, the Mag mark and the W-9 date must be in the offered list.
        for (const char* column : {"Box1", "Box2", "Email", "TaxpayerID", "Mag", "W9Date"})
            EXPECT_TRUE(offered.contains(QLatin1String(column))) << column;
        // Identifiers, the counter, notes and the split name and zip parts must never be offered.
        for (const char* column : {"TIN", "TINType", "Counter", "RGuid", "B1Date", "Notes", "ZipCode", "Name1"})
            EXPECT_FALSE(offered.contains(QLatin1String(column))) << column;
    }
};

// ---- 5498-ESA ----

class ESAFiles : public ContributionFiles {
protected:
    // The 5498-ESA's table code, its two box columns and its window class.
    ESAFiles() : ContributionFiles("T00V", {"Box1", "Box2"}, [] { return new Tql5498ESA; }) {}
};

// A line of the 5498-ESA's file: the beneficiary, boxes 1 and 2, the printed
// mark, the e-mail and no client Id.
QString ESALine(const char* tin, const char* box1, std::vector<std::pair<int, const char*>> changes = {})
{
    // The 19 fields by zero-based index: 0 is the name, 6 the zip with its extension, 10 the TIN
    // type, 11 the TIN, 12 the name control, 13 the account, 14 box 1, 15 box 2, 16 the printed
    // mark, 17 the e-mail and 18 the client Id.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "MADISON", "WI", "53703-1234", "", "", "",
                          "SSN", tin, "PUBL", "ESA-1", box1, "1.25", "", "j@x.com", ""};
    // A change replaces a whole field by its index, and the text goes in as written, so a field
    // holding a comma must carry its own quotes.
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    // The fields are joined with no quoting added, so an unquoted comma in a field adds a column.
    return fields.join(QLatin1Char(','));
}

TEST_F(ESAFiles, TheTextImportReadsThe5498ESAColumnsAndChecksThemBeforeWriting)
{
    // Amounts read back in ten-thousandths: "1000.00" becomes 10000000 and box 2's "1.25" becomes
    // 12500. The zip "53703-1234" splits into Zip and ZipExt.
    const QStringList columns = {"TINType", "TIN",  "Name1", "Zip",     "ZipExt", "Account",
                                 "Box1",    "Box2", "Printed", "Email"};
    const QStringList first = {"SSN", "123456789", "JOHN Q PUBLIC", "53703", "1234", "ESA-1", "10000000", "12500",
                               "False", "j@x.com"};
    // The second line's "ATN" is kept and its X sets Printed to True. Box 1's "2.50" is read as
    // 25000.
    const QStringList second = {"ATN", "987654321", "JOHN Q PUBLIC", "53703", "1234", "ESA-1", "25000", "12500",
                                "True", "new@x.com"};
    // Each case names the lines, the rows expected afterwards and part of the error text, where an
    // empty error means the import succeeds. Every failing case expects no rows, even when only
    // the last line is bad.
    const std::vector<TextCase> cases = {
        {"a TIN with blanks; a TIN type of its own kept as written; printed",
         {ESALine("123 45 6789", "1000.00"), ESALine("987654321", "2.50", {{10, "ATN"}, {16, "X"}, {17, "new@x.com"}})},
         {first, second},
         ""},
        {"N/A with a TIN", {ESALine("123456789", "1", {{10, "N/A"}})}, {},
         "TIN Type \"N/A\" cannot be used with TIN \"123456789\""},
        {"a TIN with dashes", {ESALine("123-45-6789", "1")}, {}, "cannot be used with TIN"},
        {"box 2 with a thousands separator, in the last line",
         {ESALine("123456789", "1"), ESALine("123456789", "1", {{15, "\"1,234.56\""}})}, {}, "Record: 2"},
        {"a later line of 18 columns", {ESALine("123456789", "1"), ESALine("123456789", "1").section(QLatin1Char(','), 0, 17)},
         {}, "Error: Bad schema\rRecord: 2"},
        {"20 columns", {ESALine("123456789", "1") + S(",")}, {}, "is not a valid 5498-ESA import file!"},
    };
    // The cases run one after another, each against the columns listed above.
    ExpectTextImports(cases, columns);
}

TEST_F(ESAFiles, ARolledUpLineAddsBothBoxesAndItsEmail)
{
    // Both lines share TIN 123456789 and are rolled into one row. Box 1 is 100 + 20.5 = 120.5,
    // shown as 1205000, and box 2 is 1.25 + 1.25, shown as 25000. The first line's name stays, but
    // the second line's e-mail replaces the first.
    ImportText({ESALine("123456789", "100"), ESALine("123456789", "20.5", {{0, "OTHER NAME"}, {17, "new@x.com"}})}, 2,
               true);
    EXPECT_EQ(Rows({"TIN", "Name1", "Box1", "Box2", "Email"}),
              (std::vector<QStringList>{{"123456789", "JOHN Q PUBLIC", "1205000", "25000", "new@x.com"}}));
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(ESAFiles, RollForwardCarriesBothBoxesUnlessANewYearStarts)
{
    // The prior year holds one printed return with boxes and a void one. Only the first comes
    // forward in either case.
    MakePriorYear(T5498E_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")}, {"City", S("MADISON")},
                    {"State", S("WI")}, {"Zip", S("53703")}, {"Account", S("ESA-1")}, {"BulkTinId", 4242},
                    {"Printed", true}, {"Box1", 1000.0}, {"Box2", 5.0}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN", "Account", "BulkTinId", "Printed", "Box1", "Box2"};
    const QStringList recipient = {"123456789", "ESA-1", "4242"};
    // When a new year starts, the recipient and BulkTinId are kept, but Printed is cleared and
    // both boxes are zeroed.
    RollForward(true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{recipient + QStringList{"False", "0", "0"}}));
    // The table is emptied so the second roll forward starts from no rows.
    EmptyTable();
    RollForward(false);
    // Without a new year, Printed stays and the boxes carry over: 1000 becomes 10000000 and 5
    // becomes 50000.
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{recipient + QStringList{"True", "10000000", "50000"}}));
}

TEST_F(ESAFiles, TheExportAndThePrintAndMailFileWriteTheirColumns)
{
    SeedReturns({{"Box1", 2000.0}, {"Box2", 12.25}}, {{"Box1", 900.0}});
    ExpectExportAndPrintAndMail("5498-ESA", "00V");
}

TEST_F(ESAFiles, BackupWritesItsThirtyNineColumnsAndRestoresTheReturns)
{
    SeedReturns({{"Box1", 2000.0}, {"Box2", 12.25}}, {{"Box1", 900.0}});
    QStringList backup = window->Desc().returnFiles->backupColumns;
    EXPECT_EQ(backup.size(), 39);
    // The columns are checked in place before sorting, which pins the account and boxes at
    // positions 22 to 25 of the backup's column order.
    EXPECT_EQ(backup.mid(22, 4), QStringList({"ACCOUNT", "BOX1", "BOX2", "CREATEDATE"}));
    QStringList stored = StoredColumns();
    // Both lists are sorted so the set of backup columns is compared regardless of their order.
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored) << "every stored column";
    ExpectBackupRestoresTheReturns(S("5498-ESA"), S("00V"));
}

TEST_F(ESAFiles, AnotherClientsReturnsComeOverWithTheirBoxes)
{
    // The other client's return arrives under the current client's Id, ACME01, with box 1's 100
    // read back as 1000000.
    ImportAnotherClient({{"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")},
                         {"Box1", 100.0}, {"Box2", 2.5}});
    EXPECT_EQ(Rows({"Id", "TIN", "Name1", "Box1", "Box2"}),
              (std::vector<QStringList>{{"ACME01", "123456789", "JOHN Q PUBLIC", "1000000", "25000"}}));
    EXPECT_TRUE(prompter.AllAnswered());
}

// ---- 5498-SA ----

class SAFiles : public ContributionFiles {
protected:
    // The 5498-SA's table code, its five box columns and its window class.
    SAFiles() : ContributionFiles("T00K", {"Box1", "Box2", "Box3", "Box4", "Box5"}, [] { return new Tql5498MSA; }) {}
};

// A line of the 5498-SA's file: the participant, boxes 1 to 5, box 6's
// HSA, Archer MSA and MA MSA marks, the printed mark, the e-mail and no
// client Id.
QString SALine(const char* tin, const char* box1, std::vector<std::pair<int, const char*>> changes = {})
{
    // The 25 fields match the 5498-ESA's up to index 13. After that, 14 to 18 are boxes 1 to 5, 19
    // is the HSA mark, 20 the Archer MSA mark, 21 the MA MSA mark, 22 Printed, 23 the e-mail and
    // 24 the client Id.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "MADISON", "WI", "53703-1234", "", "", "",
                          "SSN", tin, "PUBL", "HSA-1", box1, "2", "3", "4", "5000", "X", "", "X", "", "j@x.com", ""};
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    return fields.join(QLatin1Char(','));
}

TEST_F(SAFiles, TheTextImportReadsThe5498SAColumnsAndChecksThemBeforeWriting)
{
    const QStringList columns = {"TIN",  "Account", "Box1",    "Box2",       "Box3",    "Box4",   "Box5",
                                 "Box6HSA", "Box6Archer", "Box6MSA", "Printed", "Email"};
    // The default line marks HSA and MA MSA, and box 5's "5000" reads back as 50000000.
    const QStringList first = {"123456789", "HSA-1", "10000000", "20000", "30000", "40000", "50000000",
                               "True",      "False", "True",     "False", "j@x.com"};
    const QStringList second = {"987654321", "HSA-1", "25000", "20000", "30000", "40000", "50000000",
                                "False",     "True",  "False", "True",  "j@x.com"};
    const std::vector<TextCase> cases = {
        {"box 6 as marked; printed",
         {SALine("123456789", "1000.00"), SALine("987654321", "2.50", {{19, ""}, {20, "X"}, {21, ""}, {22, "X"}})},
         {first, second},
         ""},
        {"box 5 not a number", {SALine("123456789", "1", {{18, "n/a"}})}, {}, "Record: 1"},
        {"24 columns", {SALine("123456789", "1").section(QLatin1Char(','), 0, 23)}, {},
         "is not a valid 5498-SA import file!"},
    };
    ExpectTextImports(cases, columns);
}

TEST_F(SAFiles, RollForwardCarriesTheBoxesAndTheKindsUnlessANewYearStarts)
{
    MakePriorYear(T5498S_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")}, {"City", S("MADISON")},
                    {"State", S("WI")}, {"Zip", S("53703")}, {"Account", S("HSA-1")}, {"BulkTinId", 4242},
                    {"Box1", 1000.0}, {"Box2", 2.0}, {"Box3", 3.0}, {"Box4", 4.0}, {"Box5", 5000.0},
                    {"Box6HSA", true}, {"Box6MSA", true}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN",  "Account", "Box1",    "Box2",       "Box3",
                                 "Box4", "Box5",    "Box6HSA", "Box6Archer", "Box6MSA"};
    const QStringList recipient = {"123456789", "HSA-1"};
    // A new year clears all five boxes and all three box 6 marks while keeping the recipient and
    // account.
    RollForward(true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{
                                 recipient + QStringList{"0", "0", "0", "0", "0", "False", "False", "False"}}));
    EmptyTable();
    RollForward(false);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{recipient + QStringList{"10000000", "20000", "30000", "40000",
                                                                                "50000000", "True", "False", "True"}}));
}

TEST_F(SAFiles, TheExportAndThePrintAndMailFileWriteTheirColumns)
{
    SeedReturns({{"Box1", 2000.0}, {"Box2", 12.25}, {"Box3", 300.0}, {"Box4", 40.5}, {"Box5", 30000.0},
                 {"Box6HSA", true}},
                {{"Box2", 900.0}, {"Box6Archer", true}, {"Box6MSA", true}});
    ExpectExportAndPrintAndMail("5498-SA", "00K");
}

TEST_F(SAFiles, BackupWritesItsFortyFiveColumnsAndRestoresTheReturns)
{
    SeedReturns({{"Box1", 2000.0}, {"Box5", 30000.0}, {"Box6HSA", true}}, {{"Box2", 900.0}, {"Box6MSA", true}});
    QStringList backup = window->Desc().returnFiles->backupColumns;
    EXPECT_EQ(backup.size(), 45);
    // The form's seven box columns sit between ACCOUNT and CREATEDATE, which shifts the backup
    // from 39 to 45 columns.
    EXPECT_EQ(backup.mid(22, 10), QStringList({"ACCOUNT", "BOX1", "BOX2", "BOX3", "BOX4", "BOX5", "BOX6HSA",
                                               "BOX6ARCHER", "BOX6MSA", "CREATEDATE"}));
    QStringList stored = StoredColumns();
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored) << "every stored column";
    ExpectBackupRestoresTheReturns(S("5498-SA"), S("00K"));
}

// A 5498 backup in the 5498-SA window: the recipient comes over, the 5498's
// own boxes have nowhere to go and the 5498-SA's keep a new return's zero.
TEST_F(SAFiles, ARestoredBackupOfThe5498FillsOnlyTheColumnsBothHave)
{
    // A 5498 backup (.00L) whose CFSP, IRA, RMDIND and BOX12A columns have no 5498-SA counterpart.
    // Its Id of OTHER is replaced by the current client's.
    const QString path = WriteFile("ID,NAME1,STREET,ACCOUNT,CFSP,IRA,RMDIND,BOX12A,PRINTED\r\n"
                                   "OTHER,\"JANE ROE\",\"5 OAK ST\",IRA-7,WI,5500,X,04/01/2015,X\r\n",
                                   S("RE2014_ACME01_5498.00L"));
    // The confirmation counts the one return in the file, and the restore dialog is given this
    // file's path.
    prompter.Answer(ui::Yes, S("contains 1 return(s)."));
    runner.Then(S("RestoreDialog"), Choose(path));
    window->muMainFileRestoreClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
    // Printed's X still comes over as True, while Box1 and Box6HSA keep a new return's 0 and
    // False.
    EXPECT_EQ(Rows({"Id", "Name1", "Street", "Account", "Printed", "Box1", "Box6HSA"}),
              (std::vector<QStringList>{{"ACME01", "JANE ROE", "5 OAK ST", "IRA-7", "True", "0", "False"}}));
}

}  // namespace
}  // namespace esa_sa_files_test

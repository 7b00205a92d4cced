// The 1099-Q's own files: the text import of its 27 columns with the checks
// that refuse a file whole, rollup, roll forward, the export of every column
// it offers, the print-and-mail file and a backup restored into equal returns.
#include "imports/FormFilingFixture.h"

#include "forms/retirement/FmQ.h"
#include "foundation/Q_f.h"
#include "framework/importexport/uExportOptions.h"

#include <QDir>

namespace q_files_test {
namespace {


class QFiles : public formfiling_test::FormFilingTest {
protected:
    QFiles() : FormFilingTest("T00Q", {"Box1", "Box2", "Box3", "FMV"}, [] { return new TqlQ; }) {}

    // Two returns and a void one.
    void SeedReturns()
    {
        // Its texts hold quotes, a comma, a non-ASCII letter, a CR LF and a caret, all of which
        // the export and backup goldens must carry.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN \"JACK\" PUBLIC")}, {"Name2", S("c/o Peña, Inc.")},
                   {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"ZipExt", S("1234")}, {"Account", S("ACCT-1")}, {"Box1", 10000.25}, {"Box2", -150.0},
                   {"Box3", 8000.0}, {"Box4", true}, {"Box5S", true}, {"Box6", true}, {"FMV", 300.0},
                   {"DistCode", S("2")}, {"BulkTinId", 4242}, {"BulkTinResult", S("1")}, {"Email", S("j@example.com")},
                   {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")}, {"W9Date", QDate(2014, 1, 5)},
                   {"Notes", S("First line\r\nsecond ^ line")}, {"Printed", true},
                   {"CreateDate", QDateTime(QDate(2014, 2, 3), QTime(9, 30))}, {"CreateUser", S("clerk")}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Summary", false},
                   {"Box1", 900.0}, {"Box5C", true}, {"BulkTinId", 7}, {"RGuid", S("FEDCBA98")}});
        // Void, so neither the print-and-mail file nor the restored backup holds it.
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 5000.0}});
        window->txForm().Refresh();
    }
};

// A line of the file: the recipient, the boxes from column 14 on, the
// printed mark, the e-mail and no client Id; changes put other texts into
// columns. Box 6 holds a lower-case x, which sets no mark.
QString Line(const char* tin, const char* gross, std::vector<std::pair<int, const char*>> changes = {})
{
    // The 27 fields, 0-based: 10 is the TIN type, 11 the TIN, 14 Box1, 15 Box2, 16 Box3, 17 to 21
    // the Box4, Box5P, Box5S, Box5C and Box6 marks, 22 FMV, 23 the code, 24 printed, 25 e-mail and
    // 26 client Id; "60601-1234" splits into Zip and ZipExt.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "CHICAGO", "IL", "60601-1234", "", "", "", "SSN", tin,
                          "PUBL", "ACCT-1", gross, "-15.00", "800.00", "X", "", "X", "", "x", "300.00", "3", "",
                          "j@x.com", ""};
    // Indices are 0-based, so {23, "7"} replaces the code, while the import's messages count
    // columns from 1 (index 15 is "column 16").
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    // Fields are joined with no quoting, so a text holding a comma would add a column.
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TINType", "TIN", "Name1", "Zip", "ZipExt", "Account", "Box1", "Box2", "Box3",
                                  "Box4", "Box5P", "Box5S", "Box5C", "Box6", "FMV", "DistCode", "Printed", "Email"};

TEST_F(QFiles, TheTextImportReadsThe1099QColumnsAndRefusesABadFileWhole)
{
    // The row read from Line("123 45 6789", "1000.00"): blanks leave the TIN, 1000.00 is stored as
    // 10000000 and -15.00 as -150000; the lower-case x in Box6 reads as False.
    const QStringList first = {"SSN", "123456789", "JOHN Q PUBLIC", "60601", "1234", "ACCT-1", "10000000", "-150000",
                               "8000000", "True", "False", "True", "False", "False", "3000000", "3", "False",
                               "j@x.com"};
    QStringList second = first;
    second[1] = "987654321";
    // 2.50 scaled by 10000.
    second[6] = "25000";
    // Field 23 was emptied, so there is no code.
    second[15] = "";
    // Field 24 holds "X", so the return is marked printed.
    second[16] = "True";
    const std::string codeList = ", is not acceptable!\r\nThe following distribution codes are acceptable: 1,2,3,4,5,6";
    // The first line is valid yet no row is kept: the error names record 2 and the expected rows
    // are empty.
    const std::string seven = "Error: Distribution Code, 7" + codeList + "\rRecord: 2";
    const std::string oneA = "Distribution Code, 1A" + codeList;
    const std::string letter = "Distribution Code, A" + codeList;
    const std::vector<TextCase> cases = {
        {"a TIN with blanks; no code, printed",
         {Line("123 45 6789", "1000.00"), Line("987654321", "2.50", {{23, ""}, {24, "X"}})},
         {first, second},
         ""},
        {"the code 7", {Line("123456789", "1"), Line("123456789", "1", {{23, "7"}})}, {},
         seven.c_str()},
        {"the code 1A", {Line("123456789", "1", {{23, "1A"}})}, {}, oneA.c_str()},
        {"the code A", {Line("123456789", "1", {{23, "A"}})}, {}, letter.c_str()},
        {"a TIN type of its own", {Line("123456789", "1", {{10, "ITIN"}})}, {}, "Unknown TIN Type \"ITIN\""},
        {"a TIN of eight digits", {Line("12345678", "1")}, {}, "12345678"},
        {"an earnings amount that is no number", {Line("123456789", "1", {{15, "1O"}})}, {},
         "'1O' is not a valid floating point value (column 16)"},
        {"26 columns", {Line("123456789", "1").section(QLatin1Char(','), 0, 25)}, {},
         "is not a valid 1099-Q import file!"},
    };
    // Each case gives its lines, the rows expected in kTextColumns order and the error text, which
    // is empty when the file is accepted.
    ExpectTextImports(cases, kTextColumns);
}

// A found return keeps its marks and code and adds the four amounts.
TEST_F(QFiles, RollupAddsTheAmountsAndKeepsTheFirstLinesMarksAndCode)
{
    // Same TIN twice: Box1 1000+500 gives 15000000; Box2 -15-15 gives -300000; Box3 800+800 gives
    // 16000000; FMV 300+300 gives 6000000. The second line's Box4 off, Box5P on and code 5 are
    // dropped in favour of the first line's.
    ImportText({Line("123456789", "1000.00"), Line("123456789", "500.00", {{17, ""}, {18, "X"}, {23, "5"}})}, 2, true);
    EXPECT_EQ(Rows({"TIN", "Box1", "Box2", "Box3", "FMV", "Box4", "Box5P", "DistCode"}),
              (std::vector<QStringList>{{"123456789", "15000000", "-300000", "16000000", "6000000", "True", "False",
                                         "3"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// A new calendar year keeps the recipient and starts with no amounts, marks
// or code; otherwise they all come too.
TEST_F(QFiles, RollForwardCarriesTheBoxesUnlessANewYearStarts)
{
    // One filed return and a void one; only one row comes forward in either run.
    MakePriorYear(Q_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")},
                    {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("ACCT-1")}, {"BulkTinId", 4242},
                    {"Box1", 1000.0}, {"Box2", -5.0}, {"Box3", 900.0}, {"Box4", true}, {"Box5P", true},
                    {"Box6", true}, {"FMV", 12.5}, {"DistCode", S("4")}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN", "Name1", "Account", "BulkTinId", "Box1", "Box2", "Box3", "Box4",
                                 "Box5P", "Box5S", "Box5C", "Box6", "FMV", "DistCode"};
    const QStringList recipient = {"123456789", "JOHN Q PUBLIC", "ACCT-1", "4242"};
    // New year: the recipient and BulkTinId stay, the amounts are 0, the marks False and the code
    // empty.
    RollForward(true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{recipient + QStringList{"0", "0", "0", "False", "False",
                                                                                "False", "False", "False", "0", ""}}));
    // Empties the table so the second roll forward starts afresh rather than adding to the first.
    EmptyTable();
    RollForward(false);
    // Carried as stored: 1000 as 10000000, -5 as -50000 and 12.5 as 125000.
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{recipient + QStringList{"10000000", "-50000", "9000000", "True",
                                                                                "True", "False", "False", "True",
                                                                                "125000", "4"}}));
}

TEST_F(QFiles, TheExportWritesEveryOfferedColumn)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    EXPECT_FALSE(files.exportOffered.contains(S("B1Date")) || files.exportOffered.contains(S("B2Date")))
        << "the 1099-Q has no B-notices";
    const QString path = folder.filePath(S("export.csv"));
    TfmExportOptions options;
    irstaximport_test::RecordingFeedback feedback;
    // Exports both the chosen and the offered columns, so every column the form offers reaches the
    // golden.
    window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("retirement/export_1099-Q.csv")),
              QString());
}

// The print-and-mail file holds the returns neither void nor printed.
TEST_F(QFiles, PrintAndMailWritesTheUnprintedReturns)
{
    SeedReturns();
    // Saves the two globals that are changed for this run; they are put back at the end.
    const QString pmail = Main::PMailFolder;
    const bool suppress = Main::SuppressZero;
    Main::PMailFolder = folder.path();
    Main::SuppressZero = true;
    // Exported 1 and excluded 2: of the seeded returns, the first is already printed and the third
    // is void, leaving only PIERRE DUPONT's.
    prompter.Answer(ui::Yes, S("1099-Q forms for client \"ACME01\" will be written to"))
        .Answer(ui::No, S("Do you want to truncate social security numbers?"))
        .Answer(ui::Ok, S("Print and Mail file successfully created!\r\n\r\nTotal records exported = 1\r\n"
                          "Total records excluded = 2"));
    window->RunMenu(S("muMainFilePrintandMail"));
    EXPECT_TRUE(prompter.AllAnswered());
    // Exactly one file whose name starts with 00Q may be written.
    const QStringList written = QDir(folder.path()).entryList({S("00Q*.txt")});
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(folder.filePath(written[0])),
                                             S("retirement/pmail_1099-Q.txt")),
              QString());
    Main::PMailFolder = pmail;
    Main::SuppressZero = suppress;
}

// The backup names every stored column once; the two non-void returns come back whole.
TEST_F(QFiles, BackupRestoresTheReturns)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    QStringList backup = files.backupColumns;
    QStringList stored = StoredColumns();
    // Both lists are sorted so the order is ignored, while a duplicate or missing name still fails
    // the comparison.
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored);
    ExpectBackupRestoresTheReturns(S("1099-Q"), S("00Q"));
}

}  // namespace
}  // namespace q_files_test

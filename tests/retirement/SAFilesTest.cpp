// The 1099-SA's own files: the text import of its 24 columns with the checks
// of its distribution code, roll forward, the export of every column it
// offers, the print-and-mail file and a backup restored into equal returns.
#include "imports/FormFilingFixture.h"

#include "forms/retirement/FmMSA.h"
#include "foundation/SA_f.h"
#include "framework/importexport/uExportOptions.h"

#include <QDir>

namespace sa_files_test {
namespace {


class SAFiles : public formfiling_test::FormFilingTest {
protected:
    // The fixture gets the form key "T00M", the list Box1, Box2 and Box4, and a factory that makes
    // a fresh TqlMSA window.
    SAFiles() : FormFilingTest("T00M", {"Box1", "Box2", "Box4"}, [] { return new TqlMSA; }) {}

    // Two returns and a void one.
    void SeedReturns()
    {
        // The first return puts quotes, a comma and a non-ASCII letter in the names, and a CR LF
        // and a caret in the notes. It is marked printed, so print-and-mail leaves it out.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN \"JACK\" PUBLIC")}, {"Name2", S("c/o Peña, Inc.")},
                   {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"ZipExt", S("1234")}, {"Account", S("ACCT-1")}, {"Box1", 2500.5}, {"Box2", 12.25},
                   {"Box4", 30000.0}, {"DistributionCode", S("4")}, {"Box5HSA", true}, {"BulkTinId", 4242},
                   {"BulkTinResult", S("1")}, {"Email", S("j@example.com")},
                   {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")}, {"W9Date", QDate(2014, 1, 5)},
                   {"Notes", S("First line\r\nsecond ^ line")}, {"Printed", true},
                   {"CreateDate", QDateTime(QDate(2014, 2, 3), QTime(9, 30))}, {"CreateUser", S("clerk")}});
        // The second return is an EIN recipient with a foreign address in Street3 and Summary off.
        // It has two box 5 marks and no printed mark, so it is the one return print-and-mail
        // writes.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Summary", false},
                   {"Box1", 900.0}, {"DistributionCode", S("1")}, {"Box5Archer", true}, {"Box5MSA", true},
                   {"BulkTinId", 7}, {"RGuid", S("FEDCBA98")}});
        // The void return carries an amount that counts toward nothing.
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Box1", 5000.0}});
        // The returns table is refreshed after the three inserts, because every test that seeds
        // reads the returns through the window.
        window->txForm().Refresh();
    }
};

// A line of the file: the recipient, the boxes from column 14 on, the
// printed mark, the e-mail and no client Id.
QString Line(const char* tin, const char* gross, std::vector<std::pair<int, const char*>> changes = {})
{
    // There are 24 columns by position. Column 6 holds zip and extension together, 10 the TIN
    // type, 11 the TIN, 14 to 17 boxes 1, 2, code and 4, 18 to 20 the HSA, Archer and MSA marks,
    // 21 printed and 22 the e-mail.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "CHICAGO", "IL", "60601-1234", "", "", "", "SSN", tin,
                          "PUBL", "ACCT-1", gross, "1.25", "2", "300.00", "X", "", "X", "", "j@x.com", ""};
    // Each change replaces one column by its index, so an index must lie within 0 to 23.
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    // Fields are joined with no quoting, so one extra comma at the end yields the 25-column line
    // of the last case.
    return fields.join(QLatin1Char(','));
}

// These are the stored fields read back after an import, in the order of each expected row.
const QStringList kTextColumns = {"TINType", "TIN",     "Name1",   "Zip",        "ZipExt",  "Account",
                                  "Box1",    "Box2",    "DistributionCode", "Box4", "Box5HSA", "Box5Archer",
                                  "Box5MSA", "Printed", "Email"};

TEST_F(SAFiles, TheTextImportReadsThe1099SAColumnsAndChecksTheCode)
{
    // Amounts come back in ten-thousandths, so 1000.00 becomes 10000000, 1.25 becomes 12500 and
    // 300.00 becomes 3000000. The blanked TIN comes back as 123456789, and 60601-1234 is split
    // into Zip and ZipExt.
    const QStringList first = {"SSN",  "123456789", "JOHN Q PUBLIC", "60601", "1234",  "ACCT-1", "10000000", "12500",
                               "2",    "3000000",   "True",          "False", "True",  "False",  "j@x.com"};
    QStringList second = first;
    second[1] = "987654321";
    // A gross of 2.50 becomes 25000.
    second[6] = "25000";
    // Code 12 is stored as 1.
    second[8] = "1";
    // The X in column 21 sets Printed.
    second[13] = "True";
    // Each case holds a name, the lines of the file, the rows expected afterwards and the expected
    // message, which is empty when the import passes. Each failing case expects no rows at all,
    // even when only its second record is bad.
    const std::vector<TextCase> cases = {
        {"a TIN with blanks; the code 12 kept as 1, printed",
         {Line("123 45 6789", "1000.00"), Line("987654321", "2.50", {{16, "12"}, {21, "X"}})},
         {first, second},
         ""},
        {"no code", {Line("123456789", "1"), Line("123456789", "1", {{16, ""}})}, {},
         "Error: Distribution code required\rRecord: 2"},
        {"the code 7", {Line("123456789", "1", {{16, "7"}})}, {}, "Bad distribution code 7"},
        {"a TIN type of its own", {Line("123456789", "1", {{10, "ITIN"}})}, {}, "Unknown TIN Type \"ITIN\""},
        {"25 columns", {Line("123456789", "1") + S(",")}, {}, "is not a valid 1099-SA import file!"},
    };
    ExpectTextImports(cases, kTextColumns);
}

TEST_F(SAFiles, RollForwardCarriesTheBoxesUnlessANewYearStarts)
{
    // The prior year holds one full return and one void one. Only the first comes through either
    // roll forward.
    MakePriorYear(SA_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")},
                    {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("ACCT-1")}, {"BulkTinId", 4242},
                    {"Box1", 1000.0}, {"Box2", 5.0}, {"Box4", 900.0}, {"DistributionCode", S("4")},
                    {"Box5HSA", true}, {"Box5MSA", true}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN",  "Name1", "Account", "BulkTinId", "Box1", "Box2", "Box4", "DistributionCode",
                                 "Box5HSA", "Box5Archer", "Box5MSA"};
    const QStringList recipient = {"123456789", "JOHN Q PUBLIC", "ACCT-1", "4242"};
    // With true, the recipient and its account are carried but amounts go to zero, the code goes
    // blank and every box 5 mark goes off.
    RollForward(true);
    EXPECT_EQ(Rows(columns),
              (std::vector<QStringList>{recipient + QStringList{"0", "0", "0", "", "False", "False", "False"}}));
    // The table is emptied so that the second run starts from nothing.
    EmptyTable();
    RollForward(false);
    // With false, the amounts carry in ten-thousandths (1000.0 becomes 10000000, 5.0 becomes
    // 50000), along with code 4 and the HSA and MSA marks.
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{recipient + QStringList{"10000000", "50000", "9000000", "4",
                                                                                "True", "False", "True"}}));
}

TEST_F(SAFiles, TheExportWritesEveryOfferedColumn)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    EXPECT_FALSE(files.exportOffered.contains(S("B1Date")) || files.exportOffered.contains(S("B2Date")))
        << "the 1099-SA has no B-notices";
    const QString path = folder.filePath(S("export.csv"));
    TfmExportOptions options;
    irstaximport_test::RecordingFeedback feedback;
    // Both the chosen and the offered columns are written, so the golden file covers every column
    // the form exports.
    window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
    // An empty string from the comparison means the file matches the golden file.
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("retirement/export_1099-SA.csv")),
              QString());
}

TEST_F(SAFiles, PrintAndMailWritesTheUnprintedReturns)
{
    SeedReturns();
    // The two globals are saved here and set back at the end.
    const QString pmail = Main::PMailFolder;
    const bool suppress = Main::SuppressZero;
    Main::PMailFolder = folder.path();
    Main::SuppressZero = true;
    // The prompts are answered in order. Of three returns, one is exported: the printed one and
    // the void one make the two excluded.
    prompter.Answer(ui::Yes, S("1099-SA forms for client \"ACME01\" will be written to"))
        .Answer(ui::No, S("Do you want to truncate social security numbers?"))
        .Answer(ui::Ok, S("Print and Mail file successfully created!\r\n\r\nTotal records exported = 1\r\n"
                          "Total records excluded = 2"));
    window->RunMenu(S("muMainFilePrintandMail"));
    EXPECT_TRUE(prompter.AllAnswered());
    // The file is found by its prefix, because the rest of its name is not fixed.
    const QStringList written = QDir(folder.path()).entryList({S("00M*.txt")});
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(folder.filePath(written[0])),
                                             S("retirement/pmail_1099-SA.txt")),
              QString());
    Main::PMailFolder = pmail;
    Main::SuppressZero = suppress;
}

TEST_F(SAFiles, BackupRestoresTheReturns)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    QStringList backup = files.backupColumns;
    // Both lists are sorted, so only the set of columns is compared and their order does not
    // matter.
    QStringList stored = StoredColumns();
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored);
    ExpectBackupRestoresTheReturns(S("1099-SA"), S("00M"));
}

}  // namespace
}  // namespace sa_files_test

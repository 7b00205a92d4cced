// The 3921's own files: the text import of its 26 columns (dates, a share
// count with its fraction, every line a return of its own), roll forward,
// the export and print-and-mail files and a backup restored into equal returns.
#include "imports/FormFilingFixture.h"

#include "forms/stockoptions/Fm3921.h"
#include "foundation/T3921_f.h"
#include "framework/importexport/uExportOptions.h"

#include <QDir>
#include <QGroupBox>

namespace f3921_files_test {
namespace {


// Tests the 3921's own files against the real return table: a comma-separated text import whose
// cases pair lines with the rows or the error they must give, roll forward from a prior year,
// export and print-and-mail files compared with golden files, and a backup restored. SeedReturns
// fills the table for the export and backup tests, and Line builds each text-import line by
// changing a default 26-field line by index. Each test drives a menu command, answers the prompts
// and dialogs it expects through prompter and runner, then reads the rows back.
class Files3921 : public formfiling_test::FormFilingTest {
protected:
    Files3921() : FormFilingTest("T00N", {"SharePrice", "FMV"}, [] { return new Tql3921; }) {}

    // Two returns and a void one.
    void SeedReturns()
    {
        // The names hold a quote, a comma and an accented letter, and the notes a CR LF and a
        // caret, so the golden files fix how such text is written.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN \"JACK\" PUBLIC")}, {"Name2", S("c/o Peña, Inc.")},
                   {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"ZipExt", S("1234")}, {"Account", S("ISO-1")}, {"OptionGranted", QDate(2012, 3, 15)},
                   {"OptionExercised", QDate(2014, 6, 30)}, {"SharePrice", 10.0}, {"FMV", 25.5},
                   {"SharesTransferred", 100.125}, {"Other1", S("NEWCO, INC.")}, {"Other3", S("EIN 13-1234567")},
                   {"BulkTinId", 4242}, {"Email", S("j@example.com")}, {"RGuid", S("0123456789ABCDEF")},
                   {"Notes", S("First line\r\nsecond ^ line")},
                   {"CreateDate", QDateTime(QDate(2014, 2, 3), QTime(9, 30))}, {"CreateUser", S("clerk")}});
        // A foreign EIN holder with the zero grant date, no exercise date and a whole share count,
        // so the files show dates never keyed.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Summary", false},
                   {"OptionGranted", rtl::ZeroDate()}, {"SharePrice", 1.0}, {"SharesTransferred", 7.0},
                   {"BulkTinId", 7}, {"RGuid", S("FEDCBA98")}});
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"SharePrice", 5.0}});
        window->txForm().Refresh();
    }
};

// A line of the file: the employee, the boxes from column 14 on, the
// printed mark, the e-mail and no client Id.
QString Line(const char* tin, std::vector<std::pair<int, const char*>> changes = {})
{
    // Indexes run 0 to 25: 11 is the TIN, 14 the grant date as MMDDYY, 15 the exercise date as
    // MMDDYYYY, 16 and 17 the two amounts, 18 the share count, 19 to 22 box 6's lines and 23 the
    // printed mark. Error messages count from 1, so index 14 is reported as column 15.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "CHICAGO", "IL", "60601-1234", "", "", "", "SSN", tin,
                          "PUBL", "ISO-1", "031512", "06302014", "10.00", "25.50", "100", "NEWCO INC", "", "", "",
                          "X", "j@x.com", ""};
    // Each change replaces a whole field, so "" empties it and "\"1,000\"" puts a quoted comma
    // into one field.
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    return fields.join(QLatin1Char(','));
}

// Amounts read back scaled by 10,000 (10.00 gives 100000), dates as MM/DD/YYYY, and Printed as
// True when field 23 holds X.
const QStringList kTextColumns = {"TIN",    "Zip",    "OptionGranted", "OptionExercised", "SharePrice", "FMV",
                                  "SharesTransferred", "Other1", "Other2", "Printed", "Email"};

TEST_F(Files3921, TheTextImportReadsThe3921ColumnsAndChecksDatesAndShares)
{
    const QStringList first = {"123456789", "60601", "03/15/2012", "06/30/2014", "100000", "255000", "100",
                               "NEWCO INC", "", "True", "j@x.com"};
    // Each case is a description, the file's lines, the expected rows and the expected error; an
    // empty error means the import must succeed. In the first case 063014 reads as 06/30/2014, and
    // the last case drops field 25 with section(',', 0, 24).
    const std::vector<TextCase> cases = {
        {"two lines of one TIN are two returns; a share count keeps its fraction; an empty date leaves the new "
         "return's",
         {Line("123456789"), Line("123456789", {{14, "063014"}, {15, ""}, {18, "100.125"}, {20, "2ND"}, {23, ""}})},
         {first,
          {"123456789", "60601", "06/30/2014", "", "100000", "255000", "100.125", "NEWCO INC", "2ND", "False",
           "j@x.com"}},
         ""},
        {"an empty grant date", {Line("123456789", {{14, ""}})},
         {{"123456789", "60601", "01/01/2014", "06/30/2014", "100000", "255000", "100", "NEWCO INC", "", "True",
           "j@x.com"}},
         ""},
        {"a grant date that is no date", {Line("123456789"), Line("123456789", {{14, "13/45/2014"}})}, {},
         "'13/45/2014' is not a valid date (column 15)"},
        {"no share count", {Line("123456789", {{18, ""}})}, {}, "'' is not a valid floating point value (column 19)"},
        {"a share count with a separator", {Line("123456789", {{18, "\"1,000\""}})}, {},
         "is not a valid floating point value (column 19)"},
        {"25 columns", {Line("123456789").section(QLatin1Char(','), 0, 24)}, {}, "is not a valid 3921 import file!"},
    };
    ExpectTextImports(cases, kTextColumns);
}

// A price that is no amount is found as the lines are written: the
// lines before it are not kept either.
TEST_F(Files3921, AnEmptyPriceEndsTheImportWithNothingWritten)
{
    // Only the second line is bad: index 16, the share price, is empty, and the valid first line
    // must not stay either.
    const QString path = WriteFile((Line("123456789") + S("\r\n") + Line("123456789", {{16, ""}})).toLatin1(),
                                   S("returns.txt"));
    runner.Then(S("OpenDialog"), Choose(path));
    // Answers are matched by a piece of the prompt's text: Yes to the record count, Ok to the
    // error naming record 2.
    prompter.Answer(ui::Yes, S(" contains 2 record(s).")).Answer(ui::Ok, S("Record: 2"));
    runner.Then(S("fmTwoPass"), [](QDialog*) { return int(QDialog::Accepted); });
    ui::Guard([this] { window->muMainFileImportTextClick(); });
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(window->txForm().RecordCount(), 0);
}

// Every line is a return of its own: the rollup cannot be chosen, the erase can.
TEST_F(Files3921, TheTextImportOffersNoRollup)
{
    SeedReturns();
    const QString path = WriteFile((Line("123456789") + S("\r\n")).toLatin1(), S("returns.txt"));
    runner.Then(S("OpenDialog"), Choose(path));
    prompter.Answer(ui::Yes, S(" contains 1 record(s)."));
    // Starts true so the final check fails if the dialog's handler never runs.
    bool rollupChoice = true;
    runner.Then(S("fmTwoPass"), [&rollupChoice](QDialog* d) {
        rollupChoice = d->findChild<QGroupBox*>(S("RadioGroup1"))->isEnabled();
        d->findChild<QCheckBox*>(S("chEraseExisting"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    // Yes to the erase question removes the seeded returns, leaving only the imported one.
    prompter.Answer(ui::Yes, S("erase"));
    ui::Guard([this] { window->muMainFileImportTextClick(); });
    EXPECT_FALSE(rollupChoice);
    EXPECT_EQ(Rows({"TIN", "Name1"}), (std::vector<QStringList>{{"123456789", "JOHN Q PUBLIC"}}));
}

TEST_F(Files3921, RollForwardCarriesTheOptionUnlessANewYearStarts)
{
    // One live prior-year return and one void one; only the live one comes forward.
    MakePriorYear(T3921_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")},
                    {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("ISO-1")}, {"BulkTinId", 4242},
                    {"OptionGranted", QDate(2011, 5, 2)}, {"OptionExercised", QDate(2013, 8, 9)}, {"SharePrice", 3.5},
                    {"FMV", 9.0}, {"SharesTransferred", 12.5}, {"Other1", S("OLDCO")}, {"Other4", S("EIN 1")}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN",  "Account", "OptionGranted", "OptionExercised", "SharePrice", "FMV",
                                 "SharesTransferred", "Other1", "Other4"};
    // Without a new year the option's dates, amounts, shares and box 6 carry over; with one,
    // below, the grant date becomes January 1 of the current year, the exercise date blank, the
    // amounts and shares zero and box 6 empty, while TIN and Account stay.
    RollForward(false);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{{"123456789", "ISO-1", "05/02/2011", "08/09/2013", "35000",
                                                        "90000", "12.5", "OLDCO", "EIN 1"}}));
    EmptyTable();
    RollForward(true);
    EXPECT_EQ(Rows(columns),
              (std::vector<QStringList>{{"123456789", "ISO-1", "01/01/2014", "", "0", "0", "0", "", ""}}));
}

TEST_F(Files3921, TheExportAndPrintAndMailFilesCarryTheOption)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    // These two columns must not be offered at all, not merely left unchosen.
    EXPECT_FALSE(files.exportOffered.contains(S("BulkTinResult")) || files.exportOffered.contains(S("W9Date")));
    const QString path = folder.filePath(S("export.csv"));
    TfmExportOptions options;
    irstaximport_test::RecordingFeedback feedback;
    // Every chosen and offered column is written, so the golden file covers all that the export
    // can carry.
    window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("stockoptions/export_3921.csv")),
              QString());
    ExpectPrintAndMailAndExport(S("00N_ACME01.txt"), S("stockoptions/pmail_3921.txt"),
                                {"OptionGranted", "SharesTransferred", "Other4", "TaxpayerID"},
                                {"BulkTinResult", "W9Date", "B1Date", "Description1"});
}

TEST_F(Files3921, BackupRestoresTheReturns)
{
    SeedReturns();
    QStringList backup = window->Desc().returnFiles->backupColumns;
    // The sorted lists must match exactly, so a stored column missing from the backup, or a backup
    // column the table lacks, fails here.
    EXPECT_EQ(backup.size(), 46);
    QStringList stored = StoredColumns();
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored);
    ExpectBackupRestoresTheReturns(S("3921"), S("00N"));
}

}  // namespace
}  // namespace f3921_files_test

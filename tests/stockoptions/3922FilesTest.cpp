// The 3922's own files: the text import of its 25 columns (three dates, a
// share count), roll forward, the export and print-and-mail files, and a
// backup restored into the 3922 window whole and into the 3921 window as
// far as the two tables share their columns.
#include "imports/FormFilingFixture.h"

#include "forms/stockoptions/Fm3921.h"
#include "forms/stockoptions/Fm3922.h"
#include "foundation/T3922_f.h"
#include "framework/importexport/uExportOptions.h"

namespace f3922_files_test {
namespace {


// SeedReturns here also fills BulkTinId, RGuid, CreateDate and CreateUser, so the export and
// backup files carry those columns too.
class Files3922 : public formfiling_test::FormFilingTest {
protected:
    Files3922()
        : FormFilingTest("T00Z", {"FMVG", "FMVE", "SharePrice", "SharePriceDetermined"}, [] { return new Tql3922; })
    {
    }

    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")},
                   {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("ESPP-1")},
                   {"OptionGranted", QDate(2013, 1, 2)}, {"OptionExercised", QDate(2014, 6, 30)},
                   {"TransferDate", QDate(2014, 7, 1)}, {"FMVG", 20.0}, {"FMVE", 24.5}, {"SharePrice", 17.0},
                   {"SharePriceDetermined", 17.25}, {"SharesTransferred", 99.5}, {"BulkTinId", 4242},
                   {"RGuid", S("0123456789ABCDEF")}, {"CreateDate", QDateTime(QDate(2014, 2, 3), QTime(9, 30))},
                   {"CreateUser", S("clerk")}});
        // The grant date is the zero date, not null, and the exercise and transfer dates are left
        // unset; restored into 3921 they show as 12/30/1899 and as a blank.
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("MARY MAJOR")}, {"Street", S("2 STATE ST")},
                   {"City", S("SALEM")}, {"State", S("OR")}, {"Zip", S("97301")}, {"OptionGranted", rtl::ZeroDate()},
                   {"FMVE", 5.0}, {"SharesTransferred", 10.0}, {"BulkTinId", 7}, {"RGuid", S("FEDCBA98")}});
        // The void return is not among the returns the backup reports or restores.
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"FMVG", 5.0}});
        window->txForm().Refresh();
    }
};

// Builds one 25-field comma-separated import line, where each change replaces the zero-based field
// at its index. Error messages number columns from 1, so field 20, the transfer date, is reported
// as column 21.
QString Line(const char* tin, std::vector<std::pair<int, const char*>> changes = {})
{
    // Dates come in two shapes: 010213 (MMDDYY) reads as 01/02/2013 and 06302014 (MMDDYYYY) as
    // 06/30/2014. Field 20's 070114 gives 07/01/2014, and field 22, set to X in the first case,
    // reads back as Printed True.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "CHICAGO", "IL", "60601", "", "", "", "SSN", tin,
                          "PUBL", "ESPP-1", "010213", "06302014", "20", "24.50", "17", "99.5", "070114", "17.25", "",
                          "j@x.com", ""};
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    return fields.join(QLatin1Char(','));
}

TEST_F(Files3922, TheTextImportReadsThe3922Columns)
{
    const QStringList columns = {"TIN",  "OptionGranted", "OptionExercised", "TransferDate", "FMVG",
                                 "FMVE", "SharePrice",    "SharePriceDetermined", "SharesTransferred", "Printed"};
    // Each case gives a name, the lines to import, the rows expected and the error expected, which
    // is empty when the import should succeed. Keeping sections 0 to 23 drops the last field, and
    // a line of 24 columns rejects the whole file.
    const std::vector<TextCase> cases = {
        {"two lines, a transfer date left out of the second",
         {Line("123456789"), Line("123456789", {{20, ""}, {22, "X"}})},
         {{"123456789", "01/02/2013", "06/30/2014", "07/01/2014", "200000", "245000", "170000", "172500", "99.5",
           "False"},
          {"123456789", "01/02/2013", "06/30/2014", "", "200000", "245000", "170000", "172500", "99.5", "True"}},
         ""},
        {"a transfer date that is no date", {Line("123456789", {{20, "13/45/2014"}})}, {},
         "'13/45/2014' is not a valid date (column 21)"},
        {"no share count", {Line("123456789", {{19, ""}})}, {}, "'' is not a valid floating point value (column 20)"},
        {"24 columns", {Line("123456789").section(QLatin1Char(','), 0, 23)}, {}, "is not a valid 3922 import file!"},
    };
    ExpectTextImports(cases, columns);
}

TEST_F(Files3922, RollForwardCarriesTheTransferUnlessANewYearStarts)
{
    // The prior year holds a live return with FMVG 10.00, SharePriceDetermined 8.50 and 3.25
    // shares, plus a void return that neither roll forward brings over.
    MakePriorYear(T3922_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")},
                    {"State", S("IL")}, {"Zip", S("60601")}, {"BulkTinId", 4242}, {"OptionGranted", QDate(2012, 1, 3)},
                    {"TransferDate", QDate(2013, 7, 1)}, {"FMVG", 10.0}, {"SharePriceDetermined", 8.5},
                    {"SharesTransferred", 3.25}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN", "OptionGranted", "TransferDate", "FMVG", "SharePriceDetermined",
                                 "SharesTransferred"};
    // Without a new year, the row comes over as it was, with its amounts shown scaled: 10.00 as
    // 100000.
    RollForward(false);
    EXPECT_EQ(Rows(columns),
              (std::vector<QStringList>{{"123456789", "01/03/2012", "07/01/2013", "100000", "85000", "3.25"}}));
    // The table is emptied, so the second roll forward adds to an empty table.
    EmptyTable();
    // With a new year, only the TIN is kept as it was: the grant date becomes 01/01/2014, the
    // transfer date is cleared, and the amounts and shares drop to zero.
    RollForward(true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{{"123456789", "01/01/2014", "", "0", "0", "0"}}));
}

// The print-and-mail file carries the exercise price before the values.
TEST_F(Files3922, TheExportAndPrintAndMailFilesCarryTheTransfer)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    const QString path = folder.filePath(S("export.csv"));
    TfmExportOptions options;
    irstaximport_test::RecordingFeedback feedback;
    // Every column, chosen or offered, is exported to one CSV file, which is then compared with
    // its golden file.
    window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("stockoptions/export_3922.csv")),
              QString());
    ExpectPrintAndMailAndExport(S("00Z_ACME01.txt"), S("stockoptions/pmail_3922.txt"),
                                {"TransferDate", "SharePriceDetermined", "TaxpayerID"}, {"BulkTinResult", "W9Date"});
    // mid(14, 5) takes the print-and-mail columns at indexes 14 to 18.
    EXPECT_EQ(files.printAndMailColumns.mid(14, 5),
              QStringList({"OptionGranted", "OptionExercised", "SharePrice", "FMVG", "FMVE"}));
}

TEST_F(Files3922, BackupRestoresTheReturns)
{
    SeedReturns();
    // 45 backup columns; the restore into 3921 below writes this same list.
    EXPECT_EQ(window->Desc().returnFiles->backupColumns.size(), 45);
    ExpectBackupRestoresTheReturns(S("3922"), S("00Z"));
}

// Restored into the 3921 window, a 3922 backup fills the columns both
// tables have: the employee, the dates and the shares and the exercise price.
TEST_F(Files3922, ABackupRestoredInto3921FillsTheSharedColumns)
{
    SeedReturns();
    const QString path = folder.filePath(S("RE2014_ACME01_3922.00Z"));
    irstaximport_test::RecordingFeedback feedback;
    // The backup is written from the 3922 window, with its full column list, before that window is
    // replaced.
    window->WriteClientBackupFile(path, window->Desc().returnFiles->backupColumns, &feedback);
    // The 3921 table must exist before the 3921 window opens and restores into it.
    ASSERT_TRUE(dm->EnsureFormTable(S("T00N"), kClient));
    window.reset(new Tql3921);
    // Three returns were seeded, but the backup reports 2.
    prompter.Answer(ui::Yes, S("contains 2 return(s)."));
    // The restore dialog is answered with the path of the backup file.
    runner.Then(S("RestoreDialog"), Choose(path));
    window->muMainFileRestoreClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
    // FMV and Other1 get no 3922 values and stay 0 and blank; the second row's zero grant date
    // shows as 12/30/1899 and its unset exercise date as blank.
    EXPECT_EQ(IrstaxImportTest::Rows("T00N", {"TIN", "OptionGranted", "OptionExercised", "SharePrice",
                                               "SharesTransferred", "FMV", "Other1"}),
              (std::vector<QStringList>{{"123456789", "01/02/2013", "06/30/2014", "170000", "99.5", "0", ""},
                                        {"111111111", "12/30/1899", "", "0", "10", "0", ""}}));
}

}  // namespace
}  // namespace f3922_files_test

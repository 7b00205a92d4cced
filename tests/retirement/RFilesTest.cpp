// The 1099-R's comma-separated files: the export of every column it offers
// against its expected file, and a backup restored into equal returns.
#include "retirement/RFilingFixture.h"

#include "foundation/R_f.h"
#include "framework/importexport/uExportOptions.h"

#include <QDir>
#include <algorithm>

namespace rfiling_test {
namespace {

// Adds only the seeding of returns to the shared 1099-R fixture; each test below calls SeedReturns
// first and then checks what the window writes from that table.
class RFiles : public RFilingTest {
protected:
    // Two returns and a void one.
    void SeedReturns()
    {
        // Fills nearly every stored column and adds a quote in Name1, a non-ASCII letter and a
        // comma in Name2, and a CR LF and a caret in Notes, so the export and the backup must
        // write each of these in a way that matches their expected files.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN \"JACK\" PUBLIC")}, {"Name2", S("c/o Peña, Inc.")},
                   {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"ZipExt", S("1234")}, {"Account", S("ACCT-1")}, {"CFSP", S("CA")}, {"RothDate", S("2010")},
                   {"Gross", 10000.25}, {"Taxable", 8000.0}, {"TaxableNotDetermined", true}, {"TotalDist", true},
                   {"Capital", 500.0}, {"Federal", 1600.0}, {"Employee", 200.0}, {"NetUnreal", 50.0},
                   {"DistCode", S("7")}, {"IRASEP", true}, {"Other", 25.0}, {"OtherPct", 10}, {"YourPct", 40},
                   {"TotalEmployee", 300.0}, {"InRothRollover", 75.0}, {"State1", S("CA")}, {"State1Tax", 10.0},
                   {"State1Dist", 9000.0}, {"Local1", S("CHICAGO")}, {"Local1Tax", 2.0}, {"Local1Dist", 3.0},
                   {"State2", S("OR")}, {"State2Tax", 5.0}, {"State2Dist", 4.0}, {"Local2", S("PORTLAND")},
                   {"Local2Tax", 1.0}, {"Local2Dist", 6.0}, {"BulkTinId", 4242}, {"BulkTinResult", S("1")},
                   {"Email", S("j@example.com")}, {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")},
                   {"W9Date", QDate(2014, 1, 5)}, {"Notes", S("First line\r\nsecond ^ line")}, {"Printed", true},
                   {"CreateDate", QDateTime(QDate(2014, 2, 3), QTime(9, 30))}, {"CreateUser", S("clerk")}});
        // A foreign EIN return with a negative gross, zero percentages and a short RGuid, so the
        // files also show how these sparse and negative values are written.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Summary", false},
                   {"Gross", -100.0}, {"DistCode", S("G")}, {"OtherPct", 0}, {"YourPct", 0}, {"BulkTinId", 7},
                   {"RGuid", S("FEDCBA98")}});
        // Print-and-mail leaves this void return out, and the backup check expects only the two
        // non-void returns back.
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Gross", 5000.0}});
        // AddReturn writes straight into the table, so the window's dataset is refreshed before
        // any menu reads it.
        window->txForm().Refresh();
    }
};

// Every column the export offers, in its order, after the address it chooses at first.
TEST_F(RFiles, TheExportWritesEveryOfferedColumn)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    // Neither date may be offered, since the 1099-R carries no B-notice dates.
    EXPECT_FALSE(files.exportOffered.contains(S("B1Date")) || files.exportOffered.contains(S("B2Date")))
        << "the 1099-R has no B-notices";
    const QString path = folder.filePath(S("export.csv"));
    TfmExportOptions options;
    irstaximport_test::RecordingFeedback feedback;
    // Passes the chosen columns followed by the offered ones, so the file's column order is that
    // concatenation; the feedback object records messages instead of showing them.
    window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
    // CompareWithGolden gives an empty string on a match, so any difference appears as the failure
    // text.
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("retirement/export_1099-R.csv")),
              QString());
}

// The print-and-mail file holds the returns neither void nor printed, the
// payer's state numbers beside their states; zero amounts are left blank.
TEST_F(RFiles, PrintAndMailWritesTheUnprintedReturns)
{
    SeedReturns();
    // The first return again, not printed, under another TIN.
    AddReturn({{"TIN", S("123456780")}, {"Name1", S("JANE PUBLIC")}, {"Street", S("1 Main St")}, {"Apartment", S("4b")},
               {"City", S("Chicago")}, {"State", S("IL")}, {"Zip", S("60601")}, {"CorrectedG", true},
               {"Gross", 1234.5}, {"DistCode", S("7")}, {"IRASEP", true}, {"OtherPct", 0}, {"YourPct", 40},
               {"RothDate", S("2010")}, {"State1", S("CA")}, {"State1Tax", 10.0}, {"State2", S("IL")},
               {"State2Dist", 4.0}, {"Local2", S("Springfield")}});
    // Unprinted and non-void are now the foreign return and this one; the printed first return and
    // the void one are excluded, giving the counts 2 and 2 in the last prompt below.
    window->txForm().Refresh();
    // Both settings are globals, so their values are kept here and put back at the end for the
    // tests that follow.
    const QString pmail = Main::PMailFolder;
    const bool suppress = Main::SuppressZero;
    Main::PMailFolder = folder.path();
    Main::SuppressZero = true;
    // The prompts are answered in the order the menu asks them: confirm the folder, decline SSN
    // truncation, then acknowledge the counts.
    prompter.Answer(ui::Yes, S("1099-R forms for client \"ACME01\" will be written to"))
        .Answer(ui::No, S("Do you want to truncate social security numbers?"))
        .Answer(ui::Ok, S("Print and Mail file successfully created!\r\n\r\nTotal records exported = 2\r\n"
                          "Total records excluded = 2"));
    window->RunMenu(S("muMainFilePrintandMail"));
    EXPECT_TRUE(prompter.AllAnswered());
    // The written file's name starts with the form code 009, and exactly one such file must exist.
    const QStringList written = QDir(folder.path()).entryList({S("009*.txt")});
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(folder.filePath(written[0])),
                                             S("retirement/pmail_1099-R.txt")),
              QString());
    Main::PMailFolder = pmail;
    Main::SuppressZero = suppress;
}

// The backup names every stored column once, the rollover into a Roth after
// the audit columns; the two non-void returns come back whole.
TEST_F(RFiles, BackupRestoresTheReturns)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    QStringList backup = files.backupColumns;
    QStringList stored = StoredColumns();
    // Sorting both lists compares them regardless of order, so each stored column must appear in
    // the backup exactly as often as in the table.
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored);
    // Checked on the unsorted list: the rollover column must come directly after the bulk TIN id.
    EXPECT_EQ(files.backupColumns.indexOf(S("INROTHROLLOVER")), files.backupColumns.indexOf(S("BULKTINID")) + 1);
    QStringList known;
    // Each field name is built from its data pointer and size, since it is converted with an
    // explicit length.
    for (const db::FieldDef& field : R_f::Definition(kClient).fields)
        known << QString::fromLatin1(field.name.data(), qsizetype(field.name.size()));
    // TaxpayerID is accepted as a valid export name even though it is not a stored field.
    known << S("TaxpayerID");
    // Every chosen or offered export column must be a stored field or TaxpayerID; the failure
    // names the column.
    for (const QStringList* list : {&files.exportChosen, &files.exportOffered})
        for (const QString& name : *list)
            EXPECT_TRUE(known.contains(name)) << name.toStdString();
    ExpectBackupRestoresTheReturns(S("1099-R"), S("009"));
}

}  // namespace
}  // namespace rfiling_test

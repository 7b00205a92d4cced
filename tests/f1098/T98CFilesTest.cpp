// The 1098-C's text import, roll forward, another client's returns and
// comma-separated files: the 32 columns of a line into a return, a bad line
// refusing the file whole, vehicles already on file kept out when unique
// ones are asked for, the vehicle's year, make and model moving one place
// from a prior year of the 2013 layout and straight from one of 2014, the
// export and print-and-mail files, and a backup restored into equal returns.
#include "f1098/T98CFilingFixture.h"

#include "forms/f1098/T98CFiling.h"
#include "foundation/T98C_f.h"
#include "framework/importexport/uExportOptions.h"

#include <QDir>
#include <QRadioButton>

namespace t98cfiling_test {
namespace {

// A line of the file: the donor, the boxes from column 14 on, the printed
// mark and no client Id; changes put other texts into columns.
QString Line(const char* tin, const char* vin, std::vector<std::pair<int, const char*>> changes = {},
             int columns = 32)
{
    // The default 32 fields, indexed from 0: 10 TIN type, 11 TIN, 13 contribution date as MMDDYY,
    // 14–18 odometer, year, make, model and VIN, 19 the Box4a mark, 20 date of sale, 21 proceeds.
    // The error text "column 22" for index 21 shows that messages count columns from one.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "CHICAGO", "IL", "60601-1234", "", "", "", "SSN",
                          tin, "PUBL", "031514", "45120", "2006", "HONDA", "ACCORD EX", vin, "X", "05022014",
                          "2400.00", "", "", "", "", "0", "", "", "", "", ""};
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    // Trimming or padding to `columns` lets a case build a short line; 31 fields makes the import
    // refuse the file as not a 1098-C file.
    while (fields.size() > columns)
        fields.removeLast();
    while (fields.size() < columns)
        fields << QString();
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TINType", "TIN",   "Name1", "Zip",   "ZipExt", "Box1",  "Box2a", "Box2b",
                                  "Box2c",   "Box2d", "Box3",  "Box4a", "Box4b",  "Box4c", "Box5a", "Box5b",
                                  "Box5c",   "Box6a", "Box6b", "Box6c", "Box6cDesc", "Box7", "Printed", "Apartment",
                                  "Account", "Summary", "Mag"};

using T98CImport = T98CFilingTest;

TEST_F(T98CImport, TheTextImportReadsThe1098CColumnsAndRefusesABadFileWhole)
{
    // The expected car row, in kTextColumns order; amounts show as ten-thousandths, so proceeds of
    // 2400.00 read "24000000".
    const QStringList car = {"SSN",   "123456789", "JOHN Q PUBLIC", "60601", "1234",  "03/15/2014", "45120",
                             "2006",  "HONDA",     "ACCORD EX",     "VIN-1", "True",  "05/02/2014", "24000000",
                             "False", "False",     "",              "False", "0",     "False",      "",
                             "False", "False",     "",              "",      "True",  "True"};
    QStringList boat = car;
    boat[1] = "987654320";
    boat[5] = "11/30/2014";
    boat[8] = "BAYLINER CAPRI";
    // The line's make "BAYLINER CAPRI" comes back cut to 11 characters.
    boat[8] = "BAYLINER CA";
    boat[10] = "VIN-2";
    // No sale: Box4a False, the date an unset date shows, and proceeds 0.
    boat[11] = "False";
    boat[12] = "12/30/1899";
    boat[13] = "0";
    // These indexes into kTextColumns are Box5a, Box5b, Box6a, Box6c, Box7 and Printed, all marked
    // "X" on the boat's line.
    for (int k : {14, 15, 17, 19, 21, 22})
        boat[k] = "True";
    boat[16] = "NEW ENGINE";
    // The line's 150.25 is 1502500 in ten-thousandths.
    boat[18] = "1502500";
    boat[20] = "RETREAT";
    const std::vector<TextCase> cases = {
        {"a car sold and a boat given for goods and services, its make cut to the column",
         {Line("123456789", "VIN-1"),
          Line("987654320", "VIN-2",
               {{13, "11302014"}, {16, "BAYLINER CAPRI"}, {19, ""}, {20, ""}, {21, "0"}, {22, "X"}, {23, "X"},
                {24, "NEW ENGINE"}, {25, "X"}, {26, "150.25"}, {27, "X"}, {28, "RETREAT"}, {29, "X"}, {30, "X"}})},
         {car, boat},
         ""},
        {"a date of contribution with an impossible month",
         {Line("123456789", "VIN-1"), Line("123456789", "VIN-2", {{13, "134514"}})}, {},
         "Error: Invalid Contribution Date (13/45/2014)\rRecord: 2"},
        {"a date of sale that is no day", {Line("123456789", "VIN-1", {{20, "2/31/2014"}})}, {},
         "Error: Invalid Date of Sale (2/31/2014)\rRecord: 1"},
        {"a TIN type in lower case", {Line("123456789", "VIN-1", {{10, "n/a"}})}, {},
         "Unknown TIN Type \"n/a\"\r(SSN, EIN, or N/A required)"},
        {"a TIN with a letter", {Line("12345678O", "VIN-1")}, {}, "TIN Type \"SSN\" cannot be used with TIN \"12345678O\""},
        {"31 columns on the first line", {Line("123456789", "VIN-1", {}, 31)}, {}, "is not a valid 1098-C import file!"},
    };
    ExpectTextImports(cases, kTextColumns);

    // Proceeds that are no number end the run when their line is written: nothing of the file stays.
    EmptyTable();
    // Index 21, the proceeds, holds "ABC" on the second line only.
    const QString path = WriteFile((Line("123456789", "VIN-1") + S("\r\n") +
                                    Line("987654321", "VIN-2", {{21, "ABC"}}) + S("\r\n"))
                                       .toLatin1(),
                                   S("returns.txt"));
    runner.Then(S("OpenDialog"), Choose(path));
    // Answers are given in the order the messages appear: record count, then the failure on column
    // 22.
    prompter.Answer(ui::Yes, S(" contains 2 record(s)."));
    runner.Then(S("fmTwoPass"), [](QDialog*) { return int(QDialog::Accepted); });
    prompter.Answer(ui::Ok, S("'ABC' is not a valid floating point value (column 22)"));
    ui::Guard([this] { window->muMainFileImportTextClick(); });
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
    // Even the valid first line is gone after the failure.
    EXPECT_EQ(Rows({"TIN"}), std::vector<QStringList>{});
}

// With unique VINs asked for (the dialog's preselected choice), a VIN on
// file or on an earlier line, in any letter case, is kept out and counted.
TEST_F(T98CImport, UniqueVINsKeepOutTheVehiclesAlreadyOnFile)
{
    SeedReturns();  // 1HGCM82633A004352 and BL-123-XYZ on file
    const QStringList lines = {Line("100000001", "1hdub95254e603460"), Line("100000002", "NEW-1"),
                               Line("100000003", "new-1"),            Line("100000004", ""),
                               Line("100000005", ""),                 Line("100000006", "bl-123-xyz")};
    const QString path = WriteFile((lines.join(S("\r\n")) + S("\r\n")).toLatin1(), S("returns.txt"));
    runner.Then(S("OpenDialog"), Choose(path));
    prompter.Answer(ui::Yes, S(" contains 6 record(s)."));
    QStringList choices;
    bool uniquePreselected = false;
    runner.Then(S("fmTwoPass"), [&](QDialog* d) {
        choices << d->findChild<QRadioButton*>(S("rbAppend"))->text()
                << d->findChild<QRadioButton*>(S("rbRollup"))->text();
        // Read before returning, while the dialog still shows its preselected choice.
        uniquePreselected = d->findChild<QRadioButton*>(S("rbRollup"))->isChecked();
        return int(QDialog::Accepted);
    });
    prompter.Answer(ui::Ok, S("Records Imported = 3\r\nDuplicate VINs =3"));
    ui::Guard([this] { window->muMainFileImportTextClick(); });
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(choices, QStringList({"Append &ALL VINS", "Append &UNIQUE VINS"}));
    EXPECT_TRUE(uniquePreselected);
    EXPECT_EQ(prompter.shown.back().caption, S("VINs Suppressed"));
    // The three seeded returns stay first; new rows keep their file order and the VIN case as
    // written.
    EXPECT_EQ(Rows({"TIN", "Box3"}), (std::vector<QStringList>{{"123456789", "1HGCM82633A004352"},
                                                                {"981234567", "BL-123-XYZ"},
                                                                {"555555555", ""},
                                                                {"100000002", "NEW-1"},
                                                                {"100000004", ""},
                                                                {"100000005", ""}}));

    // Appending all of them takes every line.
    EmptyTable();
    // With Append ALL, "VIN-1" and "vin-1" both stay, each in its own case.
    const QString all = WriteFile((Line("100000001", "VIN-1") + S("\r\n") + Line("100000002", "vin-1") + S("\r\n")).toLatin1(),
                                  S("all.txt"));
    runner.Then(S("OpenDialog"), Choose(all));
    prompter.Answer(ui::Yes, S(" contains 2 record(s)."));
    runner.Then(S("fmTwoPass"), [](QDialog* d) {
        d->findChild<QRadioButton*>(S("rbAppend"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    ui::Guard([this] { window->muMainFileImportTextClick(); });
    EXPECT_EQ(Rows({"Box3"}), (std::vector<QStringList>{{"VIN-1"}, {"vin-1"}}));
    EXPECT_TRUE(prompter.AllAnswered());
}

class T98CRollForward : public T98CFilingTest {
protected:
    // The prior year's table: in the 2013 layout its box 2a held the year
    // (four characters) and 2b and 2c the make and model.
    void MakePrior(bool layout2013)
    {
        // A copy of the current definition with two sizes narrowed, so the prior table carries the
        // 2013 widths.
        db::TableDef definition = T98C_f::Definition(kClient);
        if (layout2013)
            for (db::FieldDef& field : definition.fields) {
                if (field.name == "Box2a")
                    field.size = 4;
                else if (field.name == "Box2b")
                    field.size = 11;
            }
        // In the 2013 layout Box2a–2c hold year, make and model, and Box2d holds a value that must
        // not come over. In the 2014 layout Box2a holds the odometer.
        const Values vehicle = layout2013
                                   ? Values{{"Box2a", S("2006")}, {"Box2b", S("HONDA")}, {"Box2c", S("ACCORD EX")},
                                            {"Box2d", S("IGNORED")}}
                                   : Values{{"Box2a", S("45120")}, {"Box2b", S("2006")}, {"Box2c", S("HONDA")},
                                            {"Box2d", S("ACCORD EX")}};
        Values donation = {{"Id", kClient},           {"Mag", true},           {"Summary", true},
                           {"TINType", S("SSN")},     {"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")},
                           {"Street", S("1 MAIN ST")}, {"City", S("CHICAGO")}, {"State", S("IL")},
                           {"Zip", S("60601")},       {"Box1", QDate(2013, 4, 1)}, {"Box3", S("VIN-1")},
                           {"Box4a", true},           {"Box4b", QDate(2013, 6, 1)}, {"Box4c", 900.0},
                           {"Box6b", 12.5},           {"Box7", true}};
        donation.insert(donation.end(), vehicle.begin(), vehicle.end());
        // The voided second row never reaches the new year; every check expects a single row.
        MakePriorYear(definition, {donation, {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    }

    const QStringList columns = {"TIN",   "Box1",  "Box2a", "Box2b", "Box2c", "Box2d", "Box3",
                                 "Box4a", "Box4b", "Box4c", "Box6b", "Box7"};
};

TEST_F(T98CRollForward, A2013PriorYearMovesTheVehicleOnePlaceAndNeverTheOdometer)
{
    MakePrior(true);
    RollForward(false);
    // The 2013 Box2a (year) lands in Box2b, and make and model shift one place likewise. Box2a,
    // the odometer, stays empty, and "IGNORED" is dropped. Box4c 900.0 shows as 9000000 and Box6b
    // 12.5 as 125000.
    EXPECT_EQ(Rows(columns),
              (std::vector<QStringList>{{"123456789", "04/01/2013", "", "2006", "HONDA", "ACCORD EX", "VIN-1", "True",
                                         "06/01/2013", "9000000", "125000", "True"}}));
    // A new calendar year copies none of the boxes.
    EmptyTable();
    RollForward(true);
    // Only the donor's TIN comes over; dates show as unset and amounts as 0.
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{{"123456789", "12/30/1899", "", "", "", "", "", "False",
                                                        "12/30/1899", "0", "0", "False"}}));
}

// The dialog offers to keep last year's boxes: Initialize starts unticked.
TEST_F(T98CRollForward, A2014PriorYearIsCopiedStraight)
{
    MakePrior(false);
    // Starting true means the EXPECT_FALSE below holds only if the callback ran and found the box
    // unticked.
    bool initialize = true;
    runner.Then(S("qlRollForwardDlg"), [&initialize](QDialog* dialog) {
        initialize = static_cast<TqlRollForwardDlg*>(dialog)->chZeroNumerics->isChecked();
        return int(QDialog::Accepted);
    });
    // The finish message for one return read and one written.
    prompter.Answer(ui::Ok, TRollForwardAvi::FinishText(TRollForwardAvi::moImport, 1, 1));
    window->muMainFileImportRollForwardClick();
    EXPECT_FALSE(initialize);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(Rows(columns),
              (std::vector<QStringList>{{"123456789", "04/01/2013", "", "2006", "HONDA", "ACCORD EX", "VIN-1", "True",
                                         "06/01/2013", "9000000", "125000", "True"}}));
}

using T98CFiles = T98CFilingTest;

TEST_F(T98CFiles, AnotherClientsReturnsComeOverWhole)
{
    // The other client's Id is replaced by kClient, as the Id column of the expected row shows.
    ImportAnotherClient({{"TINType", S("SSN")},     {"TIN", S("123456789")}, {"Name1", S("JANE DOE")},
                         {"Box1", QDate(2014, 2, 2)}, {"Box2a", S("88000")}, {"Box2b", S("2004")},
                         {"Box2c", S("TOYOTA")},    {"Box2d", S("CAMRY")},   {"Box3", S("VIN-9")},
                         {"Box4c", 500.0},          {"Box7", true}});
    EXPECT_EQ(Rows({"Id", "Name1", "Box1", "Box2a", "Box2b", "Box2c", "Box2d", "Box3", "Box4c", "Box7"}),
              (std::vector<QStringList>{{kClient, "JANE DOE", "02/02/2014", "88000", "2004", "TOYOTA", "CAMRY", "VIN-9",
                                         "5000000", "True"}}));
}

TEST_F(T98CFiles, TheExportWritesTheOfferedColumnsButNoAccountOrEmail)
{
    SeedReturns();
    const QString path = folder.filePath(S("export.csv"));
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    TfmExportOptions options;
    irstaximport_test::RecordingFeedback feedback;
    // The written columns are the chosen ones followed by the offered ones.
    window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("f1098/export_1098-C.csv")), QString());
    const QStringList offered = ExportOffered();
    // Whether a column is checked here or not depends only on the offered list, not on the written
    // file.
    for (const char* column : {"Box1", "Box2a", "Box6cDesc", "Box7", "TaxpayerID", "NameControl"})
        EXPECT_TRUE(offered.contains(QLatin1String(column))) << column;
    for (const char* column : {"Account", "Email", "BulkTinResult", "TIN", "Notes"})
        EXPECT_FALSE(offered.contains(QLatin1String(column))) << column;
}

TEST_F(T98CFiles, PrintAndMailWritesTheUnprintedReturnsWithoutAnAccount)
{
    SeedReturns();
    // The two globals are saved and set so the file lands in the test folder with SuppressZero on;
    // they are put back after the checks.
    const QString pmail = Main::PMailFolder;
    const bool suppress = Main::SuppressZero;
    Main::PMailFolder = folder.path();
    Main::SuppressZero = true;
    // Three answers in order: the destination, the SSN truncation question, and a summary of 2
    // exported and 1 excluded.
    prompter.Answer(ui::Yes, S("1098-C forms for client \"ACME01\" will be written to"))
        .Answer(ui::Yes, S("Do you want to truncate social security numbers?"))
        .Answer(ui::Ok, S("Print and Mail file successfully created!\r\n\r\nTotal records exported = 2\r\n"
                          "Total records excluded = 1"));
    window->RunMenu(S("muMainFilePrintandMail"));
    EXPECT_TRUE(prompter.AllAnswered());
    // Only one file matching the form's prefix may be written, named after the client.
    const QStringList written = QDir(folder.path()).entryList({S("00X_*.txt")});
    ASSERT_EQ(written, QStringList({"00X_ACME01.txt"}));
    const QByteArray bytes = testsupport::ReadFile(folder.filePath(written[0]));
    EXPECT_EQ(testsupport::CompareWithGolden(bytes, S("f1098/pmail_1098-C.txt")), QString());
    EXPECT_FALSE(bytes.contains("HIDDEN"));
    Main::PMailFolder = pmail;
    Main::SuppressZero = suppress;
}

TEST_F(T98CFiles, BackupKeepsTheOldColumnOrderAndRestoresTheReturns)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    // Sorted copies compare the backup and stored columns as sets; equal lengths also mean no
    // column appears twice.
    QStringList backup = files.backupColumns;
    QStringList stored = StoredColumns();
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored) << "every stored column once";
    // The backup's last four columns stay in this fixed order, apart from the sorted comparison
    // above.
    EXPECT_EQ(files.backupColumns.mid(files.backupColumns.size() - 4),
              QStringList({"BOX2D", "B1DATE", "B2DATE", "BOX2A"}));
    ExpectBackupRestoresTheReturns(S("1098-C"), S("00X"));
    // The restore round trip has written the backup file, which is then compared byte for byte
    // with the golden copy.
    const QByteArray written = testsupport::ReadFile(folder.filePath(S("RE2014_ACME01_1098-C.00X")));
    EXPECT_EQ(testsupport::CompareWithGolden(written, S("f1098/backup_1098-C.00X")), QString());
}

}  // namespace
}  // namespace t98cfiling_test

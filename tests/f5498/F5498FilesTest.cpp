// The 5498's own files: the text import of its 41 columns with the checks
// of the RMD date, the postponed contribution's year and the amounts made
// before anything is written, roll forward, the export and print-and-mail
// files, and a backup restored into equal returns.
#include "imports/FormFilingFixture.h"

#include "forms/f5498/Fm5498.h"
#include "foundation/T5498_f.h"
#include "framework/importexport/uExportOptions.h"

#include <QDir>

namespace f5498_files_test {
namespace {


class F5498Files : public formfiling_test::FormFilingTest {
protected:
    F5498Files()
        : FormFilingTest("T00L",
                         {"IRA", "Rollover", "RothIRAConversion", "Rechar", "FairMarket", "LifeInsurance", "SEP",
                          "SIMPLE", "RothIRA", "Box12b", "Box13a", "Box14a", "Box15a"},
                         [] { return new Tql5498; })
    {
    }

    // Two returns and a void one.
    void SeedReturns()
    {
        // The first return's Name1, Name2 and Notes hold a double quote, a comma, a non-ASCII
        // letter, a CR LF and a caret, characters the export and print-and-mail files have to
        // handle.
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN \"JACK\" PUBLIC")}, {"Name2", S("c/o Peña, Inc.")},
                   {"Street", S("1 MAIN ST")}, {"City", S("MADISON")}, {"State", S("WI")}, {"Zip", S("53703")},
                   {"ZipExt", S("1234")}, {"Account", S("IRA-1")}, {"CFSP", S("WI")}, {"IRA", 5500.0},
                   {"Rollover", 12.25}, {"FairMarket", 30000.0}, {"LifeInsurance", 7.5}, {"IRAInd", true},
                   {"RMDInd", true}, {"Box12a", QDate(2015, 4, 1)}, {"Box12b", 1200.0}, {"Box13a", 55.0},
                   {"Box13b", S("2013")}, {"Box13c", S("FD")}, {"Box15a", 250.0}, {"Box15b", S("AB")},
                   {"BulkTinId", 4242}, {"BulkTinResult", S("1")}, {"Email", S("j@example.com")},
                   {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")}, {"W9Date", QDate(2014, 1, 5)},
                   {"Notes", S("First line\r\nsecond ^ line")}, {"Printed", true},
                   {"CreateDate", QDateTime(QDate(2014, 2, 3), QTime(9, 30))}, {"CreateUser", S("clerk")}});
        // A foreign return with an EIN, Summary off, a zero RMD date and a short RGuid.
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("981234567")}, {"Name1", S("PIERRE DUPONT")}, {"Foreign", true},
                   {"Street", S("10 RUE X")}, {"Street3", S("PARIS 75001 FRANCE")}, {"Summary", false},
                   {"SEP", 900.0}, {"SEPInd", true}, {"Box12a", rtl::ZeroDate()}, {"BulkTinId", 7},
                   {"RGuid", S("FEDCBA98")}});
        // The void return is one of the two that the print-and-mail file leaves out.
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"IRA", 5000.0}});
        window->txForm().Refresh();
    }
};

// A line of the file: the participant, the CF/SF state, boxes 1 to 15b,
// the printed mark, the e-mail and no client Id.
QString Line(const char* tin, const char* ira, std::vector<std::pair<int, const char*>> changes = {})
{
    // Forty-one fields: the name and address, TIN type at 10, TIN at 11, CF/SF state at 14, IRA at
    // 15, IRAInd at 21, RMDInd at 28, RMD date at 29 as MMDDYY, postponed year at 32, printed mark
    // at 38, e-mail at 39 and client Id at 40.
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "MADISON", "WI", "53703-1234", "", "", "",
                          "SSN", tin, "PUBL", "IRA-1", "WI",
                          ira, "1.25", "0", "0", "30000", "0", "X", "", "", "", "0", "0", "0", "X",
                          "040115", "100", "55", "2013", "FD", "0", "", "0", "", "", "j@x.com", ""};
    // Changes replace whole fields by index before the join, so a value that holds a comma must
    // carry its own quotes.
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TIN",        "Name1",  "Zip",    "ZipExt", "CFSP",   "IRA",    "Rollover",
                                  "FairMarket", "IRAInd", "RMDInd", "Box12a", "Box12b", "Box13a", "Box13b",
                                  "Box13c",     "Printed", "Email"};

TEST_F(F5498Files, TheTextImportReadsThe5498ColumnsAndChecksThemBeforeWriting)
{
    // Amounts come back in ten-thousandths: 1000.00 reads as 10000000, 1.25 as 12500 and 30000 as
    // 300000000; the Zip 53703-1234 splits into Zip and ZipExt.
    const QStringList first = {"123456789", "JOHN Q PUBLIC", "53703", "1234",  "WI",     "10000000",
                               "12500",     "300000000",     "True",  "True",  "04/01/2015", "1000000",
                               "550000",    "2013",          "FD",    "False", "j@x.com"};
    // The second line differs only where its changes reach: IRA 2.50 becomes 25000, IL is dropped
    // from CFSP, the empty RMD mark becomes False, 12312015 becomes 12/31/2015, the empty year
    // stays empty and X at 38 becomes Printed.
    QStringList second = first;
    second[0] = "987654321";
    second[4] = "";
    second[5] = "25000";
    second[9] = "False";
    second[10] = "12/31/2015";
    second[13] = "";
    second[15] = "True";
    // Each case gives the lines, the rows expected afterward and a message part; a failing case
    // expects no rows at all, even where earlier lines were valid, because the checks run before
    // anything is written.
    const std::vector<TextCase> cases = {
        {"a TIN with blanks; an RMD date of six digits, one of eight; a state outside the program dropped",
         {Line("123 45 6789", "1000.00"),
          Line("987654321", "2.50", {{14, "IL"}, {28, ""}, {29, "12312015"}, {32, ""}, {38, "X"}})},
         {first, second},
         ""},
        {"an RMD date with slashes", {Line("123456789", "1000", {{29, "04/01/2015"}})}, {first}, ""},
        {"a TIN type of its own", {Line("123456789", "1000", {{10, "ATN"}})}, {first}, ""},
        {"month 13", {Line("123456789", "1"), Line("123456789", "1", {{29, "130115"}})}, {},
         "Error: Bad RMD Date: 13/01/2015\rRecord: 2"},
        {"a year that is no number", {Line("123456789", "1", {{32, "2013a"}})}, {},
         "Error: Bad postponed contribution year: 2013a\rRecord: 1"},
        {"an amount with a thousands separator, in the last line", {Line("123456789", "1"),
                                                                    Line("123456789", "\"1,234.56\"")},
         {}, "Record: 2"},
        {"N/A with a TIN", {Line("123456789", "1", {{10, "N/A"}})}, {},
         "TIN Type \"N/A\" cannot be used with TIN \"123456789\""},
        {"40 columns", {Line("123456789", "1").section(QLatin1Char(','), 0, 39)}, {},
         "is not a valid 5498 import file!"},
    };
    ExpectTextImports(cases, kTextColumns);
}

// A file as another program writes it: a domestic participant of the
// combined program with an RMD date of six digits, a foreign one whose name
// holds a comma, and one without a TIN.
TEST_F(F5498Files, TheTextImportTakesAFileOfThreeParticipants)
{
    // The dialog answers are queued before the menu click: pick the data file, confirm its three
    // records, then accept the two-pass dialog.
    runner.Then(S("OpenDialog"), Choose(testsupport::DataPath(S("f5498/returns_5498.txt"))));
    prompter.Answer(ui::Yes, S(" contains 3 record(s)."));
    runner.Then(S("fmTwoPass"), [](QDialog*) { return int(QDialog::Accepted); });
    window->muMainFileImportTextClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
    // The foreign participant's name keeps its comma, "DUPONT, PIERRE"; the participant without a
    // TIN is read with TIN type N/A and an empty TIN.
    const std::vector<QStringList> expected = {
        {"SSN", "111223333", "MARY SMITH", "12 OAK AVE", "MILWAUKEE", "WI", "53202", "1234", "5", "False", "", "WI",
         "65000000", "0", "410002500", "125000", "True", "False", "False", "True", "12/31/2015", "15000000", "0", "",
         "", "0", "", "0", "", "False", "mary@x.com"},
        {"EIN", "981234567", "DUPONT, PIERRE", "10 RUE X", "", "", "", "", "", "True", "PARIS 75001 FRANCE", "", "0",
         "25000000", "25000000", "0", "False", "True", "False", "False", "12/30/1899", "0", "3000000", "2013", "FD",
         "0", "", "0", "", "True", ""},
        {"N/A", "", "UNKNOWN PARTICIPANT", "1 ELM ST", "DENVER", "CO", "80202", "", "", "False", "", "", "55000", "0",
         "0", "0", "False", "False", "True", "False", "12/30/1899", "0", "0", "", "", "750000", "QR", "12000000",
         "AB", "False", ""},
    };
    EXPECT_EQ(Rows({"TINType", "TIN", "Name1", "Street", "City", "State", "Zip", "ZipExt", "DeliveryPoint",
                    "Foreign", "Street3", "CFSP", "IRA", "Rollover", "FairMarket", "LifeInsurance", "IRAInd", "SEPInd",
                    "RothIRAInd", "RMDInd", "Box12a", "Box12b", "Box13a", "Box13b", "Box13c", "Box14a", "Box14b",
                    "Box15a", "Box15b", "Printed", "Email"}),
              expected);
}

TEST_F(F5498Files, ARolledUpLineAddsItsAmountsAndItsEmail)
{
    // Both lines share a TIN, so they roll into one row: IRA 100 + 20.5 = 120.5 reads as 1205000,
    // Rollover 1.25 twice as 25000 and Box13a 55 twice as 1100000.
    ImportText({Line("123456789", "100"), Line("123456789", "20.5", {{0, "OTHER NAME"}, {39, "new@x.com"}})}, 2,
               true);
    // The first line's name is kept while the later line's e-mail wins.
    EXPECT_EQ(Rows({"TIN", "Name1", "IRA", "Rollover", "Box13a", "Email"}),
              (std::vector<QStringList>{{"123456789", "JOHN Q PUBLIC", "1205000", "25000", "1100000", "new@x.com"}}));
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(F5498Files, RollForwardCarriesTheBoxesButBox15UnlessANewYearStarts)
{
    // The prior year holds one full return and one void return; neither run below brings the void
    // one forward.
    MakePriorYear(T5498_f::Definition(kClient),
                  {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                    {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")}, {"City", S("MADISON")},
                    {"State", S("WI")}, {"Zip", S("53703")}, {"Account", S("IRA-1")}, {"CFSP", S("WI")},
                    {"BulkTinId", 4242}, {"Printed", true}, {"IRA", 1000.0}, {"Box14a", 5.0}, {"Box15a", 900.0},
                    {"IRAInd", true}, {"Box12a", QDate(2014, 4, 1)}, {"Box13b", S("2012")}, {"Box15b", S("AB")}},
                   {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN", "Account", "CFSP", "BulkTinId", "Printed", "IRA", "Box14a",
                                 "Box15a", "IRAInd", "Box12a", "Box13b", "Box15b"};
    // The identifying columns carry forward in both runs.
    const QStringList recipient = {"123456789", "IRA-1", "WI", "4242"};
    // With true, only the participant comes over: amounts are zero, marks false, Printed off and
    // the RMD date the zero date 12/30/1899.
    RollForward(true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{
                                 recipient + QStringList{"False", "0", "0", "0", "False", "12/30/1899", "", ""}}));
    EmptyTable();
    // With false, the boxes and marks come over (IRA 1000 as 10000000, Box14a 5 as 50000) but
    // Box15a and Box15b are cleared.
    RollForward(false);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{recipient + QStringList{"True", "10000000", "50000", "0",
                                                                                "True", "04/01/2014", "2012", ""}}));
}

TEST_F(F5498Files, TheExportAndThePrintAndMailFileWriteTheirColumns)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    const QString path = folder.filePath(S("export.csv"));
    TfmExportOptions options;
    irstaximport_test::RecordingFeedback feedback;
    // The written columns are the chosen ones followed by the offered ones; the file must match
    // the golden export byte for byte.
    window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("f5498/export_5498.csv")), QString());

    // Both Main settings are saved so they can be put back after the print-and-mail run changes
    // them.
    const QString pmail = Main::PMailFolder;
    const bool suppress = Main::SuppressZero;
    Main::PMailFolder = folder.path();
    Main::SuppressZero = true;
    // The answers must come in this order; of the three seeded returns, one is written and two are
    // excluded.
    prompter.Answer(ui::Yes, S("5498 forms for client \"ACME01\" will be written to"))
        .Answer(ui::Yes, S("Do you want to truncate social security numbers?"))
        .Answer(ui::Ok, S("Print and Mail file successfully created!\r\n\r\nTotal records exported = 1\r\n"
                          "Total records excluded = 2"));
    window->RunMenu(S("muMainFilePrintandMail"));
    EXPECT_TRUE(prompter.AllAnswered());
    // One file named from "00L_" and the client Id is written to the print-and-mail folder.
    const QStringList written = QDir(folder.path()).entryList({S("00L_*.txt")});
    ASSERT_EQ(written, QStringList{S("00L_ACME01.txt")});
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(folder.filePath(written[0])),
                                             S("f5498/pmail_5498.txt")),
              QString());
    Main::PMailFolder = pmail;
    Main::SuppressZero = suppress;

    // Offered: the boxes, the marks and the stamps; never the identifiers or the B-notice dates.
    const QStringList offered = ExportOffered();
    for (const char* column : {"CFSP", "IRAInd", "Box12a", "Box15b", "TaxpayerID", "Mag"})
        EXPECT_TRUE(offered.contains(QLatin1String(column))) << column;
    for (const char* column : {"TIN", "TINType", "Counter", "RGuid", "B1Date", "Notes", "ZipCode"})
        EXPECT_FALSE(offered.contains(QLatin1String(column))) << column;
}

TEST_F(F5498Files, AnotherClientsReturnsComeOverWithTheirBoxes)
{
    // The imported return takes the current client's Id ACME01, and its IRA of 100 reads as
    // 1000000.
    ImportAnotherClient({{"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")},
                         {"CFSP", S("WI")}, {"IRA", 100.0}, {"RMDInd", true}, {"Box13b", S("2013")}});
    EXPECT_EQ(Rows({"Id", "TIN", "Name1", "CFSP", "IRA", "RMDInd", "Box13b"}),
              (std::vector<QStringList>{{"ACME01", "123456789", "JOHN Q PUBLIC", "WI", "1000000", "True", "2013"}}));
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(F5498Files, BackupWritesItsSixtyOneColumnsAndRestoresTheReturns)
{
    SeedReturns();
    QStringList backup = window->Desc().returnFiles->backupColumns;
    // The backup order is fixed: positions 36 to 43 must hold these eight names as listed.
    EXPECT_EQ(backup.size(), 61);
    EXPECT_EQ(backup.mid(36, 8), QStringList({"ROTHIRA", "RMDIND", "CREATEDATE", "CREATEUSER", "UPDATEDATE",
                                              "UPDATEUSER", "BOX12A", "BOX12B"}));
    QStringList stored = StoredColumns();
    // Sorted copies compare as sets, so every stored column is backed up and no other, whatever
    // the order.
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored) << "every stored column";
    // Writes the backup for this form and checks that restoring it gives returns equal to the
    // seeded ones.
    ExpectBackupRestoresTheReturns(S("5498"), S("00L"));
}

}  // namespace
}  // namespace f5498_files_test

// The 1099-LTC's text import, roll forward and comma-separated files: the 32
// columns of a line into a return with the codes of boxes 3 and 5 and the
// certified date, a bad line refusing the file whole, what the prior year
// carries forward, the export of every offered column and a backup restored
// into equal returns with the insured's TIN scrambled.
#include "retirement/LTCFilingFixture.h"

#include "foundation/LTC_f.h"
#include "framework/importexport/uExportOptions.h"

#include <QDir>
#include <algorithm>

namespace ltcfiling_test {
namespace {

// A line of the file: the policyholder, the boxes from column 14 on, the
// insured, the printed mark, the e-mail and no client Id; changes put other
// texts into columns.
QString Line(const char* tin, std::vector<std::pair<int, const char*>> changes = {}, int columns = 32)
{
    QStringList fields = {"JOHN Q PUBLIC", "", "1 MAIN ST", "", "CHICAGO", "IL", "60601-1234", "", "", "", "SSN", tin,
                          "PUBL", "ACCT-1", "1200.50", "300.00", "1", "X", "987654321", "MARY PUBLIC", "C/O JOHN",
                          "2 ELM ST", "APT 4", "PEORIA", "IL", "616021234", "", "2", "070414", "", "j@x.com", ""};
    for (const auto& [column, text] : changes)
        fields[column] = QLatin1String(text);
    while (fields.size() > columns)
        fields.removeLast();
    while (fields.size() < columns)
        fields << QString();
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TINType",  "TIN",       "Name1",      "Zip",        "ZipExt",   "Box1",
                                  "Box2",     "PerDiem",   "Reimbursed", "Qualified",  "InsTIN",   "InsName1",
                                  "InsName2", "InsStreet", "InsStreet2", "InsCity",    "InsState", "InsZip",
                                  "InsStreet3", "Chronic", "Terminal",   "Certified",  "Printed",  "Email"};

using LTCImport = LTCFilingTest;

TEST_F(LTCImport, TheTextImportReadsThe1099LTCColumnsAndRefusesABadFileWhole)
{
    const QStringList first = {"SSN",        "123456789", "JOHN Q PUBLIC", "60601",    "1234",     "12005000",
                               "3000000",    "True",      "False",         "True",     "987654321", "MARY PUBLIC",
                               "C/O JOHN",   "2 ELM ST",  "APT 4",         "PEORIA",   "IL",       "616021234",
                               "",           "False",     "True",          "07/04/2014", "False",  "j@x.com"};
    QStringList second = first;
    second[1] = "987654320";
    second[7] = "False";
    second[8] = "True";
    second[9] = "False";
    second[19] = "True";
    second[20] = "False";
    second[21] = "07/04/2014";
    second[22] = "True";
    QStringList third = first;
    third[1] = "987654329";
    third[7] = "False";
    third[19] = "False";
    third[20] = "False";
    third[21] = "";
    const std::vector<TextCase> cases = {
        {"codes 1 and 2 either way, the eight-digit date, an empty one, X for neither code",
         {Line("123456789"), Line("987654320", {{16, "2"}, {17, "x"}, {27, "1"}, {28, "07042014"}, {29, "X"}}),
          Line("987654329", {{16, "X"}, {27, ""}, {28, ""}})},
         {first, second, third},
         ""},
        {"a date with an impossible month", {Line("123456789"), Line("123456789", {{28, "134514"}})}, {},
         "Error: '13/45/2014' is not a valid date (column 29)\rRecord: 2"},
        {"a TIN of eight digits", {Line("12345678")}, {}, "TIN Type \"SSN\" cannot be used with TIN \"12345678\""},
        {"a TIN with a letter", {Line("12345678O")}, {}, "TIN Type \"SSN\" cannot be used with TIN \"12345678O\""},
        {"a TIN type of its own", {Line("123456789", {{10, "ITIN"}})}, {}, "Unknown TIN Type \"ITIN\""},
        {"31 columns on the first line", {Line("123456789", {}, 31)}, {}, "is not a valid 1099-LTC import file!"},
    };
    ExpectTextImports(cases, kTextColumns);
}

// Two lines of one TIN roll up into one return: the amounts add up, the
// insured, the codes and the date keep the first line's.
TEST_F(LTCImport, RollupAddsTheAmountsAndKeepsTheFirstLinesInsured)
{
    ImportText({Line("123456789"), Line("123456789", {{14, "100.00"}, {16, "2"}, {19, "ANNE"}, {28, "010114"}})}, 2,
               true);
    EXPECT_EQ(Rows({"TIN", "Box1", "Box2", "PerDiem", "Reimbursed", "InsName1", "Certified"}),
              (std::vector<QStringList>{{"123456789", "13005000", "6000000", "True", "False", "MARY PUBLIC",
                                         "07/04/2014"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

class LTCRollForward : public LTCFilingTest {
protected:
    void SetUp() override
    {
        LTCFilingTest::SetUp();
        MakePriorYear(LTC_f::Definition(kClient),
                      {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")},
                        {"TIN", S("123456789")}, {"Name1", S("JOHN Q PUBLIC")}, {"Street", S("1 MAIN ST")},
                        {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Account", S("ACCT-1")},
                        {"Qualified", true}, {"PerDiem", true}, {"Terminal", true}, {"InsTIN", S("987654321")},
                        {"InsName1", S("MARY PUBLIC")}, {"InsStreet", S("2 ELM ST")}, {"InsCity", S("PEORIA")},
                        {"InsState", S("IL")}, {"InsZip", S("61602")}, {"Certified", QDate(2013, 5, 1)},
                        {"Box1", 1000.0}, {"Box2", 20.0}},
                       {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    }
};

// The insured, the codes and the certified date always come; the amounts
// only when no new calendar year starts.
TEST_F(LTCRollForward, CarriesTheInsuredAlwaysAndTheAmountsUnlessANewYearStarts)
{
    const QStringList columns = {"TIN",      "Qualified", "PerDiem",  "Terminal", "InsTIN", "InsName1", "InsStreet",
                                 "InsCity",  "InsState",  "InsZip",   "Certified", "Box1",  "Box2"};
    const QStringList kept = {"123456789", "True",  "True",  "True",  "987654321", "MARY PUBLIC",
                              "2 ELM ST",  "PEORIA", "IL",   "61602", "05/01/2013"};
    RollForward(true);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{kept + QStringList{"0", "0"}}));
    EmptyTable();
    RollForward(false);
    EXPECT_EQ(Rows(columns), (std::vector<QStringList>{kept + QStringList{"10000000", "200000"}}));
}

using LTCFiles = LTCFilingTest;

TEST_F(LTCFiles, TheExportWritesEveryOfferedColumnButTheRawInsuredTIN)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    EXPECT_FALSE(files.exportOffered.contains(S("InsTIN")));
    EXPECT_TRUE(files.exportOffered.contains(S("InsuredSSN")));
    const QString path = folder.filePath(S("export.csv"));
    TfmExportOptions options;
    irstaximport_test::RecordingFeedback feedback;
    window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("retirement/export_1099-LTC.csv")),
              QString());
}

// The print-and-mail file holds the returns neither void nor printed; with
// the TINs truncated the insured's is masked as the policyholder's is.
TEST_F(LTCFiles, PrintAndMailWritesTheUnprintedReturnsWithTheInsuredsTINMasked)
{
    SeedReturns();
    const QString pmail = Main::PMailFolder;
    const bool suppress = Main::SuppressZero;
    Main::PMailFolder = folder.path();
    Main::SuppressZero = true;
    prompter.Answer(ui::Yes, S("1099-LTC forms for client \"ACME01\" will be written to"))
        .Answer(ui::Yes, S("Do you want to truncate social security numbers?"))
        .Answer(ui::Ok, S("Print and Mail file successfully created!\r\n\r\nTotal records exported = 2\r\n"
                          "Total records excluded = 1"));
    window->RunMenu(S("muMainFilePrintandMail"));
    EXPECT_TRUE(prompter.AllAnswered());
    const QStringList written = QDir(folder.path()).entryList({S("00T*.txt")});
    ASSERT_EQ(written.size(), 1);
    const QByteArray bytes = testsupport::ReadFile(folder.filePath(written[0]));
    EXPECT_EQ(testsupport::CompareWithGolden(bytes, S("retirement/pmail_1099-LTC.txt")), QString());
    EXPECT_FALSE(bytes.contains("987-65-4321"));
    EXPECT_TRUE(bytes.contains("XXX-XX-4321"));
    Main::PMailFolder = pmail;
    Main::SuppressZero = suppress;
    // The window shows the whole TIN again.
    window->txForm().First();
    EXPECT_EQ(window->txForm().FieldByName(S("InsuredSSN")).AsString(), S("987-65-4321"));
}

TEST_F(LTCFiles, BackupScramblesTheInsuredsTINAndRestoresTheReturns)
{
    SeedReturns();
    // Every stored column once, the notes after the W-9 date as the file has always had them.
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    QStringList backup = files.backupColumns;
    QStringList stored = StoredColumns();
    std::sort(backup.begin(), backup.end());
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ(backup, stored);
    EXPECT_EQ(files.backupColumns.indexOf(S("NOTES")), files.backupColumns.indexOf(S("W9DATE")) + 1);
    QStringList known = {S("TaxpayerID"), S("InsuredSSN")};
    for (const db::FieldDef& field : LTC_f::Definition(kClient).fields)
        known << QString::fromLatin1(field.name.data(), qsizetype(field.name.size()));
    for (const QStringList* list : {&files.exportChosen, &files.exportOffered, &files.printAndMailColumns})
        for (const QString& name : *list)
            EXPECT_TRUE(known.contains(name)) << name.toStdString();
    ExpectBackupRestoresTheReturns(S("1099-LTC"), S("00T"));
    const QByteArray written = testsupport::ReadFile(folder.filePath(S("RE2014_ACME01_1099-LTC.00T")));
    EXPECT_FALSE(written.contains("987654321")) << "the insured's TIN is scrambled";
    EXPECT_TRUE(written.contains("LYON 69001 FRANCE"));
}

}  // namespace
}  // namespace ltcfiling_test

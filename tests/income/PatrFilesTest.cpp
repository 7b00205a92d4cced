// The 1099-PATR window's files: the IRSTAX file of Electronic Reporting, its
// payee records laid out as the record layout gives them and read back by
// the IRSTAX import; the 30-column text import; the roll forward; the export,
// the backup file and its restore; the print-and-mail file.
#include "income/PatrFixture.h"

#include "imports/FormFilingFixture.h"

#include "common/TableRows.h"
#include "common/TestSupport.h"
#include "forms/income/FmPATR.h"
#include "forms/income/PatrForms.h"
#include "foundation/PATR_f.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uExportOptions.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/db/Sql.h"

#include <QFileDialog>

namespace patrfiles_test {

using namespace patr_test;

using formfiling_test::At;
using formfiling_test::PayeeRecords;
using irstaximport_test::Record;

class PatrFilesTest : public formfiling_test::FormFilingTest {
protected:
    PatrFilesTest()
        : FormFilingTest(kPrefix,
                         {"Patronage", "NonPatronage", "PerUnitRetain", "Federal", "Redemption", "DomesticDeduction",
                          "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment", "Box10"},
                         [] { return new TqlPATR; })
    {
    }

    using FormFilingTest::Rows;
    using IrstaxImportTest::Rows;

    db::Table& Returns() { return window->txForm(); }

    // A line of the 30-column text file: the recipient, then the items given by column.
    static QByteArray Line(const std::vector<std::pair<int, const char*>>& items)
    {
        QStringList columns(30);
        const QStringList recipient =
            S("DALE FARMER,,RR 2 BOX 9,,ST PAUL,MN,55101-1234,,,,SSN,123456789,FARM,M-1").split(QLatin1Char(','));
        for (int i = 0; i < recipient.size(); ++i)
            columns[i] = recipient[i];
        for (int i = 16; i <= 25; ++i)
            columns[i] = S("0");
        for (const auto& [column, text] : items)
            columns[column] = S(text);
        return columns.join(QLatin1Char(',')).toLatin1() + "\r\n";
    }

    QString WriteText(const QByteArray& lines) { return WriteFile(lines, S("patr_import.txt")); }

    // Two returns of every box, one of them in the combined program, and a void one.
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("DALE \"RED\" FARMER")}, {"Name2", S("c/o Peña, Inc.")},
                   {"Street", S("RR 2 BOX 9")}, {"City", S("ST PAUL")}, {"State", S("MN")}, {"Zip", S("55101")},
                   {"ZipExt", S("1234")}, {"Account", S("M-0042")}, {"NameControl", S("FARM")}, {"CFSP", S("MN")},
                   {"SecondTINNotice", true}, {"Patronage", Money("1250")}, {"NonPatronage", Money("310.25")},
                   {"PerUnitRetain", Money("75")}, {"Federal", Money("24")}, {"Redemption", Money("12")},
                   {"DomesticDeduction", Money("40")}, {"InvestmentCredit", Money("5")},
                   {"WorkOpportunityCredit", Money("6")}, {"PatronAMTAdjustment", Money("-7")},
                   {"Box10", Money("8.01")}, {"Box10Type", S("BIODIESEL")}, {"Email", S("dale@example.com")},
                   {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")}, {"BulkTinId", 42},
                   {"Notes", S("line one\r\nline two")}, {"W9Date", QDate(2014, 1, 5)}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("421234567")}, {"Name1", S("PRAIRIE GRAIN LLC")},
                   {"Street", S("5 ELEVATOR RD")}, {"City", S("FARGO")}, {"State", S("ND")}, {"Zip", S("58102")},
                   {"Patronage", Money("99.99")}, {"Box10", Money("1")}, {"BulkTinId", 7}});
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Patronage", Money("9")}});
        Returns().Refresh();
    }

    static inline const QStringList kColumns = {
        "TINType", "TIN", "Name1", "State", "Zip", "Account", "CFSP", "SecondTINNotice", "Patronage", "NonPatronage",
        "PerUnitRetain", "Federal", "Redemption", "DomesticDeduction", "InvestmentCredit", "WorkOpportunityCredit",
        "PatronAMTAdjustment", "Box10", "Box10Type"};
};

// The returns go to the file with the 1099-PATR positions: ten amount codes,
// the second TIN notice and the combined federal/state code, no state data;
// the IRSTAX import reads them back into the same returns, but for what the
// record cannot tell.
TEST_F(PatrFilesTest, ElectronicReportingWritesTheFileAndTheIrstaxImportReadsItBack)
{
    SeedReturns();
    AnswerEfileOptions({});
    prompter.Answer(ui::Ok, S("You can continue appending information returns to this file."));
    window->muMainFileMagMediaClick();
    EXPECT_TRUE(prompter.AllAnswered());
    const QByteArray file = Irstax();
    EXPECT_EQ(testsupport::CompareWithGolden(file, S("income/patr_irstax.txt")), QString());

    // The payer record follows the transmitter's.
    const QByteArray payer = file.mid(750, 748);
    EXPECT_EQ(At(payer, 1, 1), "A");
    EXPECT_EQ(At(payer, 26, 2), "7 ");
    EXPECT_EQ(At(payer, 6, 1), "1");  // the combined federal/state program
    EXPECT_EQ(At(payer, 28, 16).trimmed(), "123456789A");
    const QList<QByteArray> payees = PayeeRecords(file);
    ASSERT_EQ(payees.size(), 2);
    const auto at = At;
    // Codes 1 to 9 and A, twelve places each from column 55; negative amounts as their magnitude.
    const QByteArray amounts[] = {"000000125000", "000000031025", "000000007500", "000000002400", "000000001200",
                                  "000000004000", "000000000500", "000000000600", "000000000700", "000000000801"};
    for (int code = 0; code < 10; ++code)
        EXPECT_EQ(at(payees[0], 55 + 12 * code, 12), amounts[code]) << code + 1;
    EXPECT_EQ(at(payees[0], 175, 12 * 6), QByteArray(72, '0'));  // codes B to G
    EXPECT_EQ(at(payees[0], 544, 1), "2");
    EXPECT_EQ(at(payees[0], 663, 60), QByteArray(60, ' '));  // no special data
    EXPECT_EQ(at(payees[0], 723, 24), QByteArray(24, '0'));  // no state or local tax
    EXPECT_EQ(at(payees[0], 747, 2), "27");
    // The second payee whole: an EIN's, boxes 1 and 10, outside the combined program.
    QByteArray amountFields(16 * 12, '0');
    amountFields.replace(0, 12, "000000009999");
    amountFields.replace(9 * 12, 12, "000000000100");
    EXPECT_EQ(payees[1], Record({{1, "B"},
                               {2, "2014"},
                               {11, "1"},
                               {12, "421234567"},
                               {55, amountFields.constData()},
                               {248, "PRAIRIE GRAIN LLC"},
                               {368, "5 ELEVATOR RD"},
                               {448, "FARGO"},
                               {488, "ND"},
                               {490, "58102"},
                               {500, "00000004"},
                               {723, "000000000000000000000000"}},
                                false));

    EmptyTable();
    AnswerOptions();
    window->ImportIRSTAXFile(folder.filePath(S("IRSTAX")));
    EXPECT_EQ(shownCounts, std::make_pair(1, 2));
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "DALE \"RED\" FARMER", "MN", "55101", "M-0042", "MN", "True", "12500000", "3102500",
         "750000", "240000", "120000", "400000", "50000", "60000", "70000", "80100", ""},
        {"EIN", "421234567", "PRAIRIE GRAIN LLC", "ND", "58102", "", "", "False", "999900", "0", "0", "0", "0", "0",
         "0", "0", "0", "10000", ""},
    };
    EXPECT_EQ(Rows(kPrefix, kColumns), expected);
    EXPECT_TRUE(runner.AllRun());
}

// A payee record of a year before those the import knows gives no amounts;
// the second TIN notice and the combined federal/state state come always.
TEST_F(PatrFilesTest, TheIrstaxImportReadsAmountsOnlyOfKnownYears)
{
    QByteArray file = irstaximport_test::PayerRecord("7 ", "2014");
    file += irstaximport_test::PayeeRecord({{55, "000000010000"}, {163, "000000000500"}, {544, "2"}, {747, "27"}},
                                           "2012");
    file += irstaximport_test::PayeeRecord({{55, "000000010000"}, {163, "000000000500"}}, "2014");
    const QString path = WriteFile(file);
    AnswerOptions();
    window->ImportIRSTAXFile(path);
    const QStringList columns = {"Patronage", "Box10", "SecondTINNotice", "CFSP"};
    EXPECT_EQ(Rows(kPrefix, columns), std::vector<QStringList>({{"0", "0", "True", "MN"},
                                                                {"1000000", "50000", "False", ""}}));
}

// The 30-column text file: the recipient, the combined federal/state state,
// the notice, the ten amounts, the type of credit, the printed mark, the e-mail.
TEST_F(PatrFilesTest, TheTextImportReadsTheThirtyColumnFile)
{
    const QString path = WriteText(
        Line({{14, "MN"}, {15, "X"}, {16, "1250"}, {17, "310.25"}, {18, "75"}, {19, "24"}, {20, "12"}, {21, "40"},
              {22, "5"}, {23, "6"}, {24, "7"}, {25, "8.01"}, {26, "Biodiesel"}, {27, "X"}, {28, "A@B.COM"}}) +
        Line({{10, "EIN"}, {11, "421234567"}, {14, "ZZ"}, {16, "1"}}));
    ImportTextFile(path, 2);
    const std::vector<QStringList> expected = {
        {"SSN", "123456789", "DALE FARMER", "MN", "55101", "M-1", "MN", "True", "12500000", "3102500", "750000",
         "240000", "120000", "400000", "50000", "60000", "70000", "80100", "Biodiesel"},
        {"EIN", "421234567", "DALE FARMER", "MN", "55101", "M-1", "", "False", "10000", "0", "0", "0", "0", "0", "0",
         "0", "0", "0", ""},
    };
    EXPECT_EQ(Rows(kPrefix, kColumns), expected);
    EXPECT_EQ(Rows(kPrefix, {S("Printed"), S("Email")}),
              std::vector<QStringList>({{"True", "A@B.COM"}, {"False", ""}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// A rolled-up line adds its ten amounts to the first line's return, which
// keeps its type of credit.
TEST_F(PatrFilesTest, RolledUpLinesAddTheirAmountsAndKeepTheTypeOfCredit)
{
    const QString path = WriteText(Line({{16, "100"}, {25, "10"}, {26, "FIRST"}}) +
                                   Line({{16, "50.25"}, {17, "1"}, {18, "2"}, {19, "3"}, {20, "4"}, {21, "5"},
                                         {22, "6"}, {23, "7"}, {24, "8"}, {25, "9"}, {26, "SECOND"}}));
    ImportTextFile(path, 2, true);
    EXPECT_EQ(Rows(kPrefix, kBoxes + QStringList{S("Box10Type")}),
              std::vector<QStringList>({{"1502500", "10000", "20000", "30000", "40000", "50000", "60000", "70000",
                                         "80000", "190000", "FIRST"}}));
    EXPECT_TRUE(runner.AllRun());
}

// A bad line refuses the whole file before anything is written.
TEST_F(PatrFilesTest, TheTextImportRefusesAFileBeforeWritingAnything)
{
    struct Case {
        const char* name;
        QByteArray line;
        const char* complaint;
    };
    const Case cases[] = {
        {"a TIN type in lower case", Line({{10, "ssn"}}), "Unknown TIN Type \"ssn\"\r(SSN, EIN, or N/A required)"},
        {"29 columns", Line({}).replace(",\r\n", "\r\n"), "Bad schema"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteText(Line({}) + c.line);
        prompter.Answer(ui::Ok, S(c.complaint));
        ImportTextFile(path, 0);
        EXPECT_TRUE(Rows(kPrefix, {S("TIN")}).empty());
    }
    EXPECT_TRUE(prompter.AllAnswered());
}

// A new year keeps the recipient, the combined federal/state state and the
// notice, but no box; within the year the boxes and the type of credit come too.
TEST_F(PatrFilesTest, RollingForward)
{
    MakePriorYear(PATR_f::Definition(kClient),
                  {{{"Id", kClient}, {"TINType", S("SSN")}, {"TIN", S("123456789")}, {"Name1", S("DALE FARMER")},
                    {"Street", S("RR 2 BOX 9")}, {"State", S("MN")}, {"Void", false}, {"SecondTINNotice", true},
                    {"CFSP", S("MN")}, {"Patronage", Money("100")}, {"Federal", Money("3")}, {"Box10", Money("4")},
                    {"Box10Type", S("BIODIESEL")}},
                   {{"Id", kClient}, {"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}}});
    const QStringList columns = {"TIN", "SecondTINNotice", "CFSP", "Patronage", "Federal", "Box10", "Box10Type"};
    for (bool newYear : {true, false}) {
        SCOPED_TRACE(newYear);
        EmptyTable();
        RollForward(newYear);
        const QStringList kept = {"123456789", "True", "MN"};
        EXPECT_EQ(Rows(columns),
                  std::vector<QStringList>({kept + (newYear ? QStringList{"0", "0", "0", ""}
                                                            : QStringList{"1000000", "30000", "40000", "BIODIESEL"})}));
    }
}

// Every column the export offers, in its order, after the address it chooses at first.
TEST_F(PatrFilesTest, TheExportWritesEveryOfferedColumn)
{
    SeedReturns();
    const entry::ReturnFilesDesc& files = *window->Desc().returnFiles;
    EXPECT_FALSE(files.exportOffered.contains(S("SecondTINNotice")));
    const QString path = folder.filePath(S("export.csv"));
    TfmExportOptions options;
    irstaximport_test::RecordingFeedback feedback;
    window->ExportRecords(options, path, files.exportChosen + files.exportOffered, true, &feedback);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("income/patr_export.csv")), QString());
}

// The backup file has the form's columns in their order, the void return left
// out; restored with erase it gives the same returns again.
TEST_F(PatrFilesTest, BackupFileAndRestoreRoundTrip)
{
    const QString kBackupColumns = S(
        "Id,CorrectedG,CorrectedC,Void,Printed,Summary,Mag,Foreign,CFSP,TINType,TIN,Name1,Name2,NameControl,Street,"
        "Street2,Street3,Apartment,City,State,Zip,ZipExt,DeliveryPoint,Account,SecondTINNotice,Patronage,"
        "NonPatronage,PerUnitRetain,Federal,Redemption,DomesticDeduction,InvestmentCredit,WorkOpportunityCredit,"
        "PatronAMTAdjustment,Box10,Box10Type,CreateDate,CreateUser,UpdateDate,UpdateUser,BulkTinResult,BulkTinId,"
        "Email,W9Date,Notes,CreateDay,UpdateDay,RGuid,B1Date,B2Date");
    EXPECT_EQ(window->Desc().returnFiles->backupColumns.join(QLatin1Char(',')), kBackupColumns.toUpper());
    SeedReturns();
    ExpectBackupRestoresTheReturns(S("1099-PATR"), S("007"));
}

// The print-and-mail file: the filer, then the 1099-PATR columns.
TEST_F(PatrFilesTest, PrintAndMailFileHasTheFormsColumns)
{
    SeedReturns();
    const QString path = folder.filePath(S("007_ACME01.txt"));
    prompter.Answer(ui::Ok, S("Print and Mail file successfully created!"));
    window->WritePrintAndMailFile(path, window->Desc().returnFiles->printAndMailColumns, true);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("income/patr_pmail.txt")), QString());
}

}  // namespace patrfiles_test

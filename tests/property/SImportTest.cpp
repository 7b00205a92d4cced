// The 1099-S's text import, roll forward and files: the 25 columns of a line
// into a return, the checks that refuse a file before anything is written,
// rollup by TIN, what the prior year carries forward, the backup and the
// lists of the export and print-and-mail files, Verify and Totals.
#include "property/SFilingFixture.h"

#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/importexport/RollFwd.h"
#include "platform/ui/Guard.h"

namespace sfiling_test {
namespace {

// A line of the file: the transferor, box 1, box 4, box 3's four lines,
// boxes 2 and 5, the printed mark, the e-mail and no client Id.
QString Line(const char* tin, const char* date, const char* gross, int columns = 25)
{
    QStringList fields = {"JANE DOE", "C/O BANK", "9 ELM ST", "UNIT 2", "PEORIA", "IL", "61602-1234", "7", "", "",
                          "SSN", tin, "DOEJ", "ESC-1", date, "X", "12 OAK LANE", "LOT 4", "", "PEORIA IL", gross,
                          "12.50", "X", "j@example.com", ""};
    while (fields.size() > columns)
        fields.removeLast();
    while (fields.size() < columns)
        fields << QString();
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TINType", "TIN", "Name1", "Name2", "Street", "Street2", "City", "State", "Zip",
                                  "ZipExt", "DeliveryPoint", "NameControl", "Account", "Closing", "Receive",
                                  "Description1", "Description2", "Description3", "Description4", "Gross", "Tax",
                                  "Printed", "Email", "Summary", "Mag"};

using SImport = SFilingTest;

// A line without a date of closing gives a return without one: the import
// makes up no date for the operator.
TEST_F(SImport, TheTextImportReadsTheColumnsAndRefusesABadFileWhole)
{
    const QStringList first = {"SSN", "123456789", "JANE DOE", "C/O BANK", "9 ELM ST", "UNIT 2", "PEORIA", "IL",
                               "61602", "1234", "7", "DOEJ", "ESC-1", "03/15/2014", "True", "12 OAK LANE", "LOT 4",
                               "", "PEORIA IL", "1000000", "125000", "True", "j@example.com", "True", "True"};
    QStringList second = first;
    second[1] = "987654321";
    second[13] = "12/31/2015";
    second[19] = "25000";
    QStringList third = second;
    third[13] = "";
    const std::vector<TextCase> cases = {
        {"six and eight digit dates, a TIN with blanks, no date",
         {Line("123 45 6789", "031514", "100.00"), Line("987654321", "12312015", "2.50"),
          Line("987654321", "", "2.50")},
         {first, second, third},
         ""},
        {"26 columns on the first line", {Line("123456789", "031514", "1", 26)}, {},
         "is not a valid 1099-S import file!"},
        {"24 columns on a later line", {Line("123456789", "031514", "1"), Line("123456789", "031514", "1", 24)}, {},
         "Error: Bad schema\rRecord: 2"},
        {"a TIN of eight digits", {Line("12345678", "031514", "1")}, {}, "TIN Type \"SSN\" cannot be used with TIN"},
        {"a date that is none", {Line("123456789", "133114", "1")}, {}, "'13/31/2014' is not a valid date"},
        {"a date past the picker's limit", {Line("123456789", "031514", "1"), Line("123456789", "010116", "1")}, {},
         "Date 01/01/2016 on record 2 exceeds maximum 12/31/2015"},
    };
    ExpectTextImports(cases, kTextColumns);
}

// Two lines of one TIN roll up into one return: boxes 2 and 5 add up, the
// e-mail follows the later line, every other column keeps the first line's.
TEST_F(SImport, RollupAddsTheAmountsAndTakesTheLaterEmail)
{
    QString later = Line("123456789", "060114", "2.50");
    later.replace(S("12 OAK LANE"), S("9 PINE ST")).replace(S("j@example.com"), S("new@example.com"));
    ImportText({Line("123456789", "031514", "100.00"), later}, 2, true);
    EXPECT_EQ(Rows({"TIN", "Closing", "Description1", "Gross", "Tax", "Email"}),
              (std::vector<QStringList>{
                  {"123456789", "03/15/2014", "12 OAK LANE", "1025000", "250000", "new@example.com"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// Another client's 1099-S returns come over whole, as this client's, their
// own closing dates over the new return's; its void one stays behind.
TEST_F(SImport, AnotherClientsReturnsAreCopied)
{
    ImportAnotherClient({{"TINType", S("SSN")},
                         {"TIN", S("123456789")},
                         {"Name1", S("JANE DOE")},
                         {"Closing", QDate(2014, 4, 1)},
                         {"Receive", true},
                         {"Gross", 500.0},
                         {"Description4", S("PARCEL 9")}});
    EXPECT_EQ(Rows({"Id", "Name1", "Closing", "Receive", "Gross", "Description4"}),
              (std::vector<QStringList>{{kClient, "JANE DOE", "04/01/2014", "True", "5000000", "PARCEL 9"}}));
}

class SRollForward : public SFilingTest {
protected:
    void SetUp() override
    {
        SFilingTest::SetUp();
        MakePriorYear(S_f::Definition(kClient),
                      {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")},
                         {"TIN", S("123456789")}, {"Name1", S("JANE DOE")}, {"Street", S("9 ELM ST")},
                         {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")}, {"Account", S("ESC-1")},
                         {"Printed", true}, {"CorrectedG", true}, {"Closing", QDate(2013, 5, 6)}, {"Receive", true},
                         {"Gross", 1000.0}, {"Tax", 20.0}, {"Description1", S("12 OAK")}, {"Description2", S("LOT 4")},
                         {"Description3", S("BLOCK 7")}, {"Description4", S("PEORIA")}},
                       {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    }
};

// The dialog opens without starting a new calendar year. Started, every
// return closes on January 1 with no amounts, no description and box 4
// clear; otherwise the boxes, the date and the marks come too.
TEST_F(SRollForward, CarriesTheTransferorAndTheBoxesUnlessANewYearStarts)
{
    bool newYearOffered = true;
    runner.Then(S("qlRollForwardDlg"), [&newYearOffered](QDialog* dialog) {
        newYearOffered = static_cast<TqlRollForwardDlg*>(dialog)->chZeroNumerics->isChecked();
        return int(QDialog::Rejected);
    });
    ui::Guard([this] { window->muMainFileImportRollForwardClick(); });
    EXPECT_FALSE(newYearOffered);

    const QStringList columns = {"TIN", "Name1", "Account", "Printed", "CorrectedG", "Closing", "Receive", "Gross",
                                 "Tax", "Description1", "Description2", "Description3", "Description4"};
    const QStringList transferor = {"123456789", "JANE DOE", "ESC-1"};
    struct Case {
        bool newYear;
        QStringList rest;
    };
    const Case cases[] = {
        {true, {"False", "False", "01/01/2014", "False", "0", "0", "", "", "", ""}},
        {false, {"True", "True", "05/06/2013", "True", "10000000", "200000", "12 OAK", "LOT 4", "BLOCK 7", "PEORIA"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newYear);
        EmptyTable();
        RollForward(c.newYear);
        EXPECT_EQ(Rows(columns), (std::vector<QStringList>{transferor + c.rest}));
    }
}

class SFiles : public SFilingTest {
protected:
    void Seed()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
                   {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Closing", QDate(2014, 3, 15)},
                   {"Receive", true}, {"Gross", 1200.0}, {"Tax", 35.5}, {"Description1", S("LOT \"4\", BLOCK 7")},
                   {"Notes", S("two\r\nlines")}, {"BulkTinId", 11}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("987654321")}, {"Name1", S("ACME LLC")}, {"Foreign", true},
                   {"Street3", S("PARIS FRANCE")}, {"Closing", QDate(2015, 12, 31)}, {"Tax", 99.99},
                   {"Description4", S("LAST LINE")}, {"BulkTinId", 22}});
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("VOIDED")}, {"Void", true}});
        window->txForm().Refresh();
    }
};

// The backup holds every stored column and gives the same returns back;
// the other lists name the table's columns or the window's calculated ones.
TEST_F(SFiles, BackupRestoresTheReturnsAndTheListsNameTheTablesColumns)
{
    Seed();
    ExpectFileListsNameTheTablesColumns(S_f::Definition(kClient), {S("TaxpayerID")});
    ExpectBackupRestoresTheReturns(S("1099-S"), S("00S"));
}

// The print-and-mail file: the filer, then the 1099-S's boxes; the export
// offers its boxes and never the B-notice dates or the identifiers.
TEST_F(SFiles, PrintAndMailAndExportTakeTheFormsColumns)
{
    Seed();
    const QString path = folder.filePath(S("00S_ACME01.txt"));
    prompter.Answer(ui::Ok, S("Print and Mail file successfully created!"));
    window->WritePrintAndMailFile(path, window->Desc().returnFiles->printAndMailColumns, true);
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("property/s_pmail.txt")), QString());

    const QStringList offered = ExportOffered();
    for (const char* column : {"Closing", "Gross", "Tax", "Description1", "Description4", "Receive", "TaxpayerID",
                               "W9Date"})
        EXPECT_TRUE(offered.contains(QLatin1String(column))) << column;
    for (const char* column : {"Id", "Counter", "TIN", "TINType", "Void", "RGuid", "BulkTinId", "Notes", "B1Date",
                               "B2Date"})
        EXPECT_FALSE(offered.contains(QLatin1String(column))) << column;
}

// Verify's lines of a return, after the shared ones: the account, the
// negative amounts in the table's order, the date and the description; a
// description on its fourth line alone is one.
TEST_F(SFiles, VerifyNotesWhatA1099SLacks)
{
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
               {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Tax", -1.0}, {"Gross", -5.0}});
    AddReturn({{"TIN", S("987654321")}, {"Name1", S("ACME LLC")}, {"Street", S("2 STATE ST")}, {"City", S("PEORIA")},
               {"State", S("IL")}, {"Zip", S("61602")}, {"Account", S("A-1")}, {"Closing", QDate(2014, 1, 2)},
               {"Description4", S("LAST LINE")}});
    const QStringList expected = {"ID # 1: IRS may require an account number (see the 'Tools' menu)",
                                  "ID # 1: Field \"Gross\" must not be negative",
                                  "ID # 1: Field \"Tax\" must not be negative",
                                  "ID # 1: Date is required",
                                  "ID # 1: A description should be supplied"};
    EXPECT_EQ(VerifyReturnLines(), expected);
}

// Totals add boxes 2 and 5 of the returns that are not void; the 1096
// reports box 2 and no tax withheld.
TEST_F(SFiles, TotalsAddBoxesTwoAndFive)
{
    Seed();
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed, QStringList({"Gross", "Tax"}));
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 2);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromDollars(1200));
    EXPECT_EQ(window->FederalWithheldTotal, Currency());
    window->SummaryTotalsBusy = false;
    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 1111111110"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(window->txForm().RecordCount(), 3);
}

}  // namespace
}  // namespace sfiling_test

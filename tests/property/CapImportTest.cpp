// The 1099-CAP's text import, roll forward, files, Verify and Totals: the 21
// columns of a line into a return, the checks that refuse a file before
// anything is written, rollup by TIN, what the prior year carries forward,
// the backup and the lists of the export and print-and-mail files.
#include "property/CapFilingFixture.h"

#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/importexport/RollFwd.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>

namespace capfiling_test {
namespace {

// A line of the file: the shareholder, box 1, box 2, box 3, box 4, the
// printed mark, the e-mail and no client Id.
QString Line(const char* tin, const char* date, const char* receipts, const char* shares = "100", int columns = 21)
{
    QStringList fields = {"JANE DOE", "C/O BANK", "9 ELM ST", "UNIT 2", "PEORIA", "IL", "61602-1234", "7", "",
                          "", "SSN", tin, "DOEJ", "S-1", date, receipts, shares, "COMMON", "X", "j@example.com", ""};
    while (fields.size() > columns)
        fields.removeLast();
    while (fields.size() < columns)
        fields << QString();
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TINType", "TIN",  "Name1",        "Name2",    "Street",  "Street2", "City",
                                  "State",   "Zip",  "ZipExt",       "DeliveryPoint", "NameControl", "Account",
                                  "TransactionDate", "Receipts", "Shares", "Classes", "Printed", "Email", "Summary",
                                  "Mag"};

using CapImport = CapFilingTest;

TEST_F(CapImport, TheTextImportReadsTheColumnsAndRefusesABadFileWhole)
{
    const QStringList first = {"SSN",   "123456789", "JANE DOE", "C/O BANK", "9 ELM ST",   "UNIT 2",  "PEORIA",
                               "IL",    "61602",     "1234",     "7",        "DOEJ",       "S-1",     "03/15/2014",
                               "1000000", "100",     "COMMON",   "True",     "j@example.com", "True", "True"};
    QStringList second = first;
    second[1] = "987654321";
    second[13] = "12/31/2015";
    second[14] = "25000";
    second[15] = "7";
    QStringList third = second;
    third[13] = "";
    const std::vector<TextCase> cases = {
        {"six and eight digit dates, a TIN with blanks, and no date at all",
         {Line("123 45 6789", "031514", "100.00"), Line("987654321", "12312015", "2.50", "7"),
          Line("987654321", "", "2.50", "7")},
         {first, second, third},
         ""},
        {"22 columns on the first line", {Line("123456789", "031514", "1", "1", 22)}, {},
         "is not a valid 1099-CAP import file!"},
        {"a date that is none", {Line("123456789", "133114", "1")}, {}, "'13/31/2014' is not a valid date"},
        {"a date past the picker's limit", {Line("123456789", "031514", "1"), Line("123456789", "010116", "1")}, {},
         "Date 01/01/2016 on record 2 exceeds maximum 12/31/2015"},
        // The shares are read whole before anything is written, an empty item too.
        {"shares that are no whole number", {Line("123456789", "031514", "1"), Line("123456789", "031514", "1", "2.5")},
         {}, "'2.5' is not a valid integer value (column 17)\rRecord: 2"},
        {"no shares", {Line("123456789", "031514", "1", "")}, {}, "'' is not a valid integer value (column 17)"},
    };
    ExpectTextImports(cases, kTextColumns);
}

// Two lines of one TIN roll up into one return: box 2 adds up, the e-mail
// follows the later line, every other column (the shares too) keeps the first line's.
TEST_F(CapImport, RollupAddsTheReceiptsAndTakesTheLaterEmail)
{
    QString later = Line("123456789", "060114", "2.50", "900");
    later.replace(S("COMMON"), S("PREFERRED")).replace(S("j@example.com"), S("new@example.com"));
    ImportText({Line("123456789", "031514", "100.00"), later}, 2, true);
    EXPECT_EQ(Rows({"TIN", "TransactionDate", "Receipts", "Shares", "Classes", "Email"}),
              (std::vector<QStringList>{{"123456789", "03/15/2014", "1025000", "100", "COMMON", "new@example.com"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// Another client's 1099-CAP returns come over whole, as this client's, each
// a new return with an identifier of its own; its void one stays behind.
TEST_F(CapImport, AnotherClientsReturnsAreCopied)
{
    const QString other = S("OTHER");
    dm_test::AppendRow(dm->Client, {{"Id", other}, {"Name1", S("OTHER CORP")}});
    ASSERT_TRUE(dm->EnsureFormTable(QLatin1String(kPrefix), other));
    {
        db::Table source(dm->ABSCYearDataBase, QLatin1String(kPrefix) + other);
        source.Open();
        dm_test::AppendRow(source, {{"Id", other}, {"TINType", S("SSN")}, {"TIN", S("123456789")},
                                    {"Name1", S("JANE DOE")}, {"Mag", true}, {"Void", false},
                                    {"TransactionDate", QDate(2014, 4, 1)}, {"Receipts", 500.0}, {"Shares", 75},
                                    {"Classes", S("COMMON")}, {"RGuid", S("SOURCE-GUID")}});
        dm_test::AppendRow(source, {{"Id", other}, {"Name1", S("VOIDED")}, {"Void", true}});
    }
    prompter.Answer(ui::Yes, S("Client \"OTHER\" contains 1 non-void return."));
    window->OpenSourceClientList();
    ASSERT_TRUE(window->tbFetchClient().Locate(S("Id"), other));
    runner.Then({}, [](QDialog*) { return int(QDialog::Accepted); });  // the progress window's report
    prompter.Answer(ui::Ok);
    window->ImportAnotherClientsReturns();
    EXPECT_EQ(Rows({"Id", "Name1", "TransactionDate", "Receipts", "Shares", "Classes"}),
              (std::vector<QStringList>{{kClient, "JANE DOE", "04/01/2014", "5000000", "75", "COMMON"}}));
    EXPECT_NE(Rows({"RGuid"}).at(0).at(0), S("SOURCE-GUID"));
}

class CapRollForward : public CapFilingTest {
protected:
    void SetUp() override
    {
        CapFilingTest::SetUp();
        MakePriorYear(Cap_f::Definition(kClient),
                      {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")},
                        {"TIN", S("123456789")}, {"Name1", S("JANE DOE")}, {"Street", S("9 ELM ST")},
                        {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")}, {"Account", S("S-1")},
                        {"Printed", true}, {"CorrectedG", true}, {"TransactionDate", QDate(2013, 5, 6)},
                        {"Receipts", 1000.0}, {"Shares", 40}, {"Classes", S("COMMON")}},
                       {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    }
};

// The dialog opens without starting a new calendar year. Started, the
// shareholder comes with no box; otherwise the four boxes and the marks come too.
TEST_F(CapRollForward, CarriesTheShareholderAndTheBoxesUnlessANewYearStarts)
{
    bool newYearOffered = true;
    runner.Then(S("qlRollForwardDlg"), [&newYearOffered](QDialog* dialog) {
        newYearOffered = static_cast<TqlRollForwardDlg*>(dialog)->chZeroNumerics->isChecked();
        return int(QDialog::Rejected);
    });
    ui::Guard([this] { window->muMainFileImportRollForwardClick(); });
    EXPECT_FALSE(newYearOffered);

    const QStringList columns = {"TIN",    "Name1",           "Account",  "Printed", "CorrectedG",
                                 "TransactionDate", "Receipts", "Shares", "Classes"};
    const QStringList shareholder = {"123456789", "JANE DOE", "S-1"};
    struct Case {
        bool newYear;
        QStringList rest;
    };
    const Case cases[] = {
        {true, {"False", "False", "", "0", "0", ""}},
        {false, {"True", "True", "05/06/2013", "10000000", "40", "COMMON"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newYear);
        EmptyTable();
        RollForward(c.newYear);
        EXPECT_EQ(Rows(columns), (std::vector<QStringList>{shareholder + c.rest}));
    }
}

class CapFiles : public CapFilingTest {
protected:
    void Seed()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
                   {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")},
                   {"TransactionDate", QDate(2014, 3, 15)}, {"Receipts", 1200.0}, {"Shares", 300},
                   {"Classes", S("CLASS \"A\", B")}, {"Notes", S("two\r\nlines")}, {"BulkTinId", 11}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("987654321")}, {"Name1", S("ACME LLC")}, {"Foreign", true},
                   {"Street3", S("PARIS FRANCE")}, {"Receipts", 99.99}, {"Shares", 5}, {"BulkTinId", 22}});
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Receipts", 5.0},
                   {"Shares", 1000}});
        window->txForm().Refresh();
    }
};

// The backup holds every stored column and gives the same returns back;
// the other lists name the table's columns or the window's calculated ones.
TEST_F(CapFiles, BackupRestoresTheReturnsAndTheListsNameTheTablesColumns)
{
    Seed();
    ExpectFileListsNameTheTablesColumns(Cap_f::Definition(kClient), {S("TaxpayerID")});
    ExpectBackupRestoresTheReturns(S("1099-CAP"), S("00P"));
}

// The print-and-mail file: the filer, then the 1099-CAP's boxes; the export
// offers its boxes and never the B-notice dates or the identifiers.
TEST_F(CapFiles, PrintAndMailAndExportTakeTheFormsColumns)
{
    Seed();
    ExpectPrintAndMailAndExport(
        S("00P_ACME01.txt"), S("property/cap_pmail.txt"),
        {"TransactionDate", "Receipts", "Shares", "Classes", "TaxpayerID", "W9Date"},
        {"Id", "Counter", "TIN", "TINType", "Void", "RGuid", "BulkTinId", "Notes", "B1Date", "B2Date"});
}

// Verify's lines of a return, after the shared ones: the account, then the
// amounts and whole numbers below zero in the table's order, then the date.
TEST_F(CapFiles, VerifyNotesWhatA1099CAPLacks)
{
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
               {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Receipts", -1.0},
               {"Shares", -5}, {"BulkTinId", -2}});
    AddReturn({{"TIN", S("987654321")}, {"Name1", S("ACME LLC")}, {"Street", S("2 STATE ST")}, {"City", S("PEORIA")},
               {"State", S("IL")}, {"Zip", S("61602")}, {"Account", S("A-1")}, {"TransactionDate", QDate(2014, 1, 2)},
               {"BulkTinId", 5}});
    window->txForm().Refresh();
    prompter.Answer(ui::Yes, S("You are requesting to verify file"));
    window->muMainToolsVerifyClick();
    ASSERT_TRUE(window->WarningLog);
    QStringList returnLines;
    for (const QString& line : window->WarningLog->LogLines())
        if (line.startsWith(S("ID # ")))
            returnLines << line;
    EXPECT_EQ(returnLines, QStringList({"ID # 1: IRS may require an account number (see the 'Tools' menu)",
                                        "ID # 1: Field \"Receipts\" must not be negative",
                                        "ID # 1: \"Shares\" must be nonnegative",
                                        "ID # 1: \"BulkTinId\" must be nonnegative", "ID # 1: Date is required"}));
}

// Totals add box 2 and the shares of the returns that are not void; the
// 1096 reports box 2 and no tax withheld.
TEST_F(CapFiles, TotalsAddTheReceiptsAndTheShares)
{
    Seed();
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed, QStringList({"Receipts", "Shares"}));
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 2);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(129999));
    EXPECT_EQ(window->FederalWithheldTotal, Currency());
    window->SummaryTotalsBusy = false;
    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 1111111110"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    // The row the window shows the totals in holds the shares as a whole number.
    const ReturnsTotals::Columns columns = ReturnsTotals::ColumnsOf(window->Desc());
    ReturnsTotals::ScratchRow totals(window->txForm(),
                                     columns, ReturnsTotals::Compute(window->txForm(), columns, false));
    EXPECT_EQ(totals.Table().FieldByName(S("Shares")).AsString(), S("305"));
    EXPECT_EQ(totals.Table().FieldByName(S("Receipts")).AsCurrency(), Currency::FromCents(129999));
    EXPECT_EQ(window->txForm().RecordCount(), 3);
}

}  // namespace
}  // namespace capfiling_test

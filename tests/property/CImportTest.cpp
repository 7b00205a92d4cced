// The 1099-C's text import, roll forward and files: the 26 columns of a line
// into a return, the checks that refuse a file before anything is written,
// rollup by TIN, what the prior year carries forward, the backup and the
// lists of the export and print-and-mail files.
#include "property/CFilingFixture.h"

#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/importexport/RollFwd.h"
#include "platform/ui/Guard.h"

#include <QCheckBox>

namespace cfiling_test {
namespace {

// A line of the file: the debtor, box 1, boxes 2 and 3, box 4's three lines,
// box 5, the event code, box 7, the printed mark, the e-mail and no client Id.
QString Line(const char* tin, const char* date, const char* amount, const char* code = "A", int columns = 26)
{
    QStringList fields = {"JANE DOE", "C/O BANK", "9 ELM ST", "UNIT 2", "PEORIA", "IL", "61602-1234", "7", "",
                          "", "SSN", tin, "DOEJ", "L-1", date, amount, "12.50", "CREDIT CARD", "", "ACCT 99", "X",
                          code, "950.50", "X", "j@example.com", ""};
    while (fields.size() > columns)
        fields.removeLast();
    while (fields.size() < columns)
        fields << QString();
    return fields.join(QLatin1Char(','));
}

const QStringList kTextColumns = {"TINType", "TIN", "Name1", "Name2", "Street", "Street2", "City", "State", "Zip",
                                  "ZipExt", "DeliveryPoint", "NameControl", "Account", "Canceled", "Amount",
                                  "Interest", "Description1", "Description2", "Description3", "Liable", "ECode",
                                  "FairMarket", "Printed", "Email", "Summary", "Mag"};

using CImport = CFilingTest;

TEST_F(CImport, TheTextImportReadsTheColumnsAndRefusesABadFileWhole)
{
    const QStringList first = {"SSN", "123456789", "JANE DOE", "C/O BANK", "9 ELM ST", "UNIT 2", "PEORIA", "IL",
                               "61602", "1234", "7", "DOEJ", "L-1", "03/15/2014", "1000000", "125000",
                               "CREDIT CARD", "", "ACCT 99", "True", "A", "9505000", "True", "j@example.com", "True",
                               "True"};
    QStringList second = first;
    second[1] = "987654321";
    second[13] = "12/31/2015";
    second[14] = "25000";
    second[20] = "I";
    QStringList third = second;
    third[13] = "01/05/2014";
    third[20] = "";
    const std::vector<TextCase> cases = {
        {"six and eight digit dates, one with slashes, a TIN with blanks, a code in lower case",
         {Line("123 45 6789", "031514", "100.00"), Line("987654321", "12312015", "2.50", "i"),
          Line("987654321", "01/05/2014", "2.50", "")},
         {first, second, third},
         ""},
        {"27 columns on the first line", {Line("123456789", "031514", "1", "A", 27)}, {},
         "is not a valid 1099-C import file!"},
        {"25 columns on a later line", {Line("123456789", "031514", "1"), Line("123456789", "031514", "1", "A", 25)},
         {}, "Error: Bad schema\rRecord: 2"},
        {"a TIN of eight digits", {Line("12345678", "031514", "1")}, {}, "TIN Type \"SSN\" cannot be used with TIN"},
        {"no date", {Line("123456789", "031514", "1"), Line("123456789", "", "1")}, {},
         "'' is not a valid date (column 15)\rRecord: 2"},
        {"a date that is none", {Line("123456789", "133114", "1")}, {}, "'13/31/2014' is not a valid date"},
        {"an event code box 6 does not list", {Line("123456789", "031514", "1"), Line("123456789", "031514", "1", "J")},
         {}, "Error: Invalid Event Code = J\rRecord: 2"},
        // The date is looked at before the event code.
        {"a date past the picker's limit and a bad code", {Line("123456789", "010116", "1", "J")}, {},
         "Date 01/01/2016 on record 1 exceeds maximum 12/31/2015"},
    };
    ExpectTextImports(cases, kTextColumns);
}

// Two lines of one TIN roll up into one return: boxes 2, 3 and 7 add up, the
// e-mail follows the later line, every other column keeps the first line's.
TEST_F(CImport, RollupAddsTheAmountsAndTakesTheLaterEmail)
{
    QString later = Line("123456789", "060114", "2.50", "B");
    later.replace(S("CREDIT CARD"), S("AUTO LOAN")).replace(S("j@example.com"), S("new@example.com"));
    ImportText({Line("123456789", "031514", "100.00"), later}, 2, true);
    EXPECT_EQ(Rows({"TIN", "Canceled", "ECode", "Description1", "Amount", "Interest", "FairMarket", "Email"}),
              (std::vector<QStringList>{{"123456789", "03/15/2014", "A", "CREDIT CARD", "1025000", "250000",
                                         "19010000", "new@example.com"}}));
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(runner.AllRun());
}

// Another client's 1099-C returns come over whole, as this client's, each a
// new return with an identifier of its own; its void one stays behind.
TEST_F(CImport, AnotherClientsReturnsAreCopied)
{
    ImportAnotherClient({{"TINType", S("SSN")},
                         {"TIN", S("123456789")},
                         {"Name1", S("JANE DOE")},
                         {"Canceled", QDate(2014, 4, 1)},
                         {"ECode", S("C")},
                         {"Liable", true},
                         {"Amount", 500.0},
                         {"Description1", S("CARD")}});
    EXPECT_EQ(Rows({"Id", "Name1", "Canceled", "ECode", "Liable", "Amount", "Description1"}),
              (std::vector<QStringList>{{kClient, "JANE DOE", "04/01/2014", "C", "True", "5000000", "CARD"}}));
}

class CRollForward : public CFilingTest {
protected:
    void SetUp() override
    {
        CFilingTest::SetUp();
        MakePriorYear(C_f::Definition(kClient),
                      {{{"Id", kClient}, {"Mag", true}, {"Summary", true}, {"TINType", S("SSN")},
                         {"TIN", S("123456789")}, {"Name1", S("JANE DOE")}, {"Street", S("9 ELM ST")},
                         {"City", S("PEORIA")}, {"State", S("IL")}, {"Zip", S("61602")}, {"Account", S("L-1")},
                         {"Printed", true}, {"CorrectedG", true}, {"Canceled", QDate(2013, 5, 6)},
                         {"ECode", S("D")}, {"Liable", true}, {"Amount", 1000.0}, {"Interest", 20.0},
                         {"FairMarket", 250.0}, {"Description1", S("CARD")}, {"Description2", S("NO 1")},
                         {"Description3", S("CLOSED")}},
                       {{"Id", kClient}, {"Name1", S("VOIDED")}, {"Void", true}}});
    }
};

// The dialog opens without starting a new calendar year. Started, every
// return is dated January 1 with no amounts, no event code, no description
// and box 5 clear; otherwise the boxes, the date and the marks come too.
TEST_F(CRollForward, CarriesTheDebtorAndTheBoxesUnlessANewYearStarts)
{
    bool newYearOffered = true;
    runner.Then(S("qlRollForwardDlg"), [&newYearOffered](QDialog* dialog) {
        newYearOffered = static_cast<TqlRollForwardDlg*>(dialog)->chZeroNumerics->isChecked();
        return int(QDialog::Rejected);
    });
    ui::Guard([this] { window->muMainFileImportRollForwardClick(); });
    EXPECT_FALSE(newYearOffered);

    const QStringList columns = {"TIN", "Name1", "Account", "Printed", "CorrectedG", "Canceled", "ECode", "Liable",
                                 "Amount", "Interest", "FairMarket", "Description1", "Description2", "Description3"};
    const QStringList debtor = {"123456789", "JANE DOE", "L-1"};
    struct Case {
        bool newYear;
        QStringList rest;
    };
    const Case cases[] = {
        {true, {"False", "False", "01/01/2014", "", "False", "0", "0", "0", "", "", ""}},
        {false, {"True", "True", "05/06/2013", "D", "True", "10000000", "200000", "2500000", "CARD", "NO 1", "CLOSED"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.newYear);
        EmptyTable();
        RollForward(c.newYear);
        EXPECT_EQ(Rows(columns), (std::vector<QStringList>{debtor + c.rest}));
    }
}

class CFiles : public CFilingTest {
protected:
    void Seed()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
                   {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"Canceled", QDate(2014, 3, 15)},
                   {"ECode", S("A")}, {"Liable", true}, {"Amount", 1200.0}, {"Interest", 35.5},
                   {"Description1", S("CARD, \"GOLD\"")}, {"Notes", S("two\r\nlines")}, {"BulkTinId", 11}});
        AddReturn({{"TINType", S("EIN")}, {"TIN", S("987654321")}, {"Name1", S("ACME LLC")}, {"Foreign", true},
                   {"Street3", S("PARIS FRANCE")}, {"FairMarket", 99.99}, {"Description3", S("LAST LINE")},
                   {"BulkTinId", 22}});
        AddReturn({{"TIN", S("111111111")}, {"Name1", S("VOIDED")}, {"Void", true}});
        window->txForm().Refresh();
    }
};

// The backup holds every stored column and gives the same returns back;
// the other lists name the table's columns or the window's calculated ones.
TEST_F(CFiles, BackupRestoresTheReturnsAndTheListsNameTheTablesColumns)
{
    Seed();
    ExpectFileListsNameTheTablesColumns(C_f::Definition(kClient), {S("TaxpayerID")});
    ExpectBackupRestoresTheReturns(S("1099-C"), S("005"));
}

// The print-and-mail file: the filer, then the 1099-C's boxes; the export
// offers its boxes and never the B-notice dates or the identifiers.
TEST_F(CFiles, PrintAndMailAndExportTakeTheFormsColumns)
{
    Seed();
    ExpectPrintAndMailAndExport(
        S("005_ACME01.txt"), S("property/c_pmail.txt"),
        {"Canceled", "Amount", "Interest", "FairMarket", "Description3", "Liable", "ECode", "TaxpayerID", "W9Date"},
        {"Id", "Counter", "TIN", "TINType", "Void", "RGuid", "BulkTinId", "Notes", "B1Date", "B2Date"});
}

// Verify's lines of a return, after the shared ones: the account, the
// negative amounts in the table's order, the date, the event code and the
// description; a description on its third line alone is one.
TEST_F(CFiles, VerifyNotesWhatA1099CLacks)
{
    AddReturn({{"TIN", S("123456789")}, {"Name1", S("JOHN SMITH")}, {"Street", S("1 MAIN ST")},
               {"City", S("CHICAGO")}, {"State", S("IL")}, {"Zip", S("60601")}, {"FairMarket", -1.0},
               {"Amount", -5.0}});
    AddReturn({{"TIN", S("987654321")}, {"Name1", S("ACME LLC")}, {"Street", S("2 STATE ST")}, {"City", S("PEORIA")},
               {"State", S("IL")}, {"Zip", S("61602")}, {"Account", S("A-1")}, {"Canceled", QDate(2014, 1, 2)},
               {"ECode", S("B")}, {"Description3", S("LAST LINE")}});
    const QStringList expected = {"ID # 1: IRS may require an account number (see the 'Tools' menu)",
                                  "ID # 1: Field \"Amount\" must not be negative",
                                  "ID # 1: Field \"FairMarket\" must not be negative",
                                  "ID # 1: Date is required",
                                  "ID # 1: An identifiable event code is required",
                                  "ID # 1: A description should be supplied"};
    EXPECT_EQ(VerifyReturnLines(), expected);
}

// Totals add boxes 2, 3 and 7 of the returns that are not void; the 1096
// reports box 2 and no tax withheld.
TEST_F(CFiles, TotalsAddTheThreeAmountBoxes)
{
    Seed();
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed, QStringList({"Amount", "Interest", "FairMarket"}));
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
}  // namespace cfiling_test

// The 1099-A's tools on its own columns: the totals of boxes 2 and 4 (and a
// 1096 that reports no money), Verify's lines about box 1, box 6 and negative
// amounts, the print-and-mail file, and a backup restored into equal returns.
#include "property/AFilingFixture.h"

#include "forms/property/PropertyForms.h"
#include "framework/entry/ReturnsTotals.h"
#include "framework/entry/ReturnsVerify.h"
#include "framework/importexport/ReturnFiles.h"
#include "shell/Main.h"

#include <QDir>

namespace afiling_test {
namespace {

class ATools : public AFilingTest {
protected:
    // Two returns and a void one; the second neither marked for the 1096 nor complete.
    void SeedReturns()
    {
        AddReturn({{"TIN", S("123456789")}, {"Name1", S("JANE \"J\" DOE")}, {"Name2", S("c/o Peña, Inc.")},
                   {"Street", S("9 Elm St")}, {"Apartment", S("2a")}, {"City", S("Peoria")}, {"State", S("IL")},
                   {"Zip", S("61602")}, {"ZipExt", S("1234")}, {"Account", S("L-1")}, {"NameControl", S("DOE")},
                   {"DeliveryPoint", S("07")}, {"Acquired", QDate(2014, 3, 15)}, {"Responsible", true},
                   {"Balance", 120000.25}, {"FairMarket", 95000.0}, {"Description1", S("Single family home")},
                   {"Description2", S("Lot 7")}, {"BulkTinId", 4242}, {"BulkTinResult", S("1")},
                   {"Email", S("j@example.com")}, {"RGuid", S("0123456789ABCDEF0123456789ABCDEF")},
                   {"W9Date", QDate(2014, 1, 5)}, {"Notes", S("First line\r\nsecond ^ line")}});
        AddReturn({{"TIN", S("12345678X")}, {"Name1", S("NO DATE")}, {"Street", S("1 Lake Rd")}, {"City", S("Dallas")},
                   {"State", S("TX")}, {"Zip", S("75201")}, {"Summary", false}, {"Balance", -1.0},
                   {"FairMarket", 600.0}, {"BulkTinId", 7}, {"RGuid", S("FEDCBA98")}});
        AddReturn({{"TIN", S("999999999")}, {"Name1", S("VOIDED")}, {"Void", true}, {"Balance", 5000.0}});
        window->txForm().Refresh();
    }
};

// Totals sum boxes 2 and 4; the TIN hash adds the TINs that are numbers; the
// 1096 reports neither a total amount nor a federal tax withheld, whatever
// the boxes hold, and counts only the returns marked for it.
TEST_F(ATools, TotalsSumBoxesTwoAndFourAndLeaveTheTotalsOfThe1096Zero)
{
    SeedReturns();
    const ReturnsTotals::Columns columns = ReturnsTotals::ColumnsOf(PropertyForms::ADesc());
    EXPECT_EQ(columns.summed, (QStringList{"Balance", "FairMarket"}));
    const ReturnsTotals::Result all = ReturnsTotals::Compute(window->txForm(), columns, false);
    EXPECT_EQ(all.returnCount, 2);
    EXPECT_EQ(all.tinHash, 123456789) << "a TIN that is no number adds nothing";
    EXPECT_EQ(all.totals, (std::vector<Currency>{*Currency::Parse(S("120000.25")) - Currency::FromDollars(1),
                                                 Currency::FromDollars(95600)}));

    prompter.Answer(ui::Ok, S("Total forms tallied = 2\r\rHash of TIN: 123456789\r\r"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(window->ReturnCount, 2);
    EXPECT_TRUE(window->TotalAmountReported.IsZero());
    EXPECT_TRUE(window->FederalWithheldTotal.IsZero());

    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    window->SummaryTotalsBusy = false;
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_TRUE(window->TotalAmountReported.IsZero());
    EXPECT_TRUE(window->FederalWithheldTotal.IsZero());
    EXPECT_EQ(window->txForm().RecordCount(), 3) << "the totals are never stored";
}

TEST_F(ATools, TotalsOfAnEmptyTableAreZero)
{
    prompter.Answer(ui::Ok, S("Total forms tallied = 0\r\rHash of TIN: 0\r\r"))
        .Answer(ui::No, S("Would you like a screen print of these totals?"));
    window->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(window->ReturnCount, 0);
}

class RecordingVerify : public ReturnsVerify::Feedback {
public:
    void AddLogLine(const QString& text) override { lines << text; }
    bool Step(int, int) override { return true; }
    QStringList lines;
};

// A complete return gives no line; an incomplete one is told, after the
// shared lines, about its account, a negative box, box 1 and box 6, in that
// order; one line of description is enough. The client is in the combined
// federal/state program, which the 1099-A is not part of.
TEST_F(ATools, VerifyAsksForTheAccountTheDateAndADescription)
{
    SeedReturns();
    AddReturn({{"TIN", S("223456789")}, {"Name1", S("ONE LINE")}, {"Street", S("2 Oak St")}, {"City", S("Peoria")},
               {"State", S("IL")}, {"Zip", S("61602")}, {"Account", S("L-3")}, {"Acquired", rtl::ZeroDate()},
               {"Description2", S("Lot 9")}});
    RecordingVerify log;
    db::Table& returns = window->txForm();
    returns.Refresh();
    returns.SetIndexName(S("IX_DEFAULT"));
    const entry::FormDesc& desc = PropertyForms::ADesc();
    const ReturnsVerify::Outcome outcome = ReturnsVerify::Run(dm->Client, returns, desc.boxLimits, log, desc.verify);
    EXPECT_EQ(outcome.returns, 3);
    EXPECT_EQ(log.lines, (QStringList{"ID # 2: Taxpayer ID (TIN) \"12345678X\" is not valid",
                                      "ID # 2: IRS may require an account number (see the 'Tools' menu)",
                                      "ID # 2: Field \"Balance\" must not be negative",
                                      "ID # 2: Date is required",
                                      "ID # 2: A description should be supplied",
                                      "ID # 4: Date is required"}));
}

// The print-and-mail file holds the form's columns after the filer's, and
// neither the void return nor the printed one.
TEST_F(ATools, ThePrintAndMailFileHoldsTheFormsColumns)
{
    SeedReturns();
    AddReturn({{"TIN", S("222222222")}, {"Name1", S("PRINTED")}, {"Printed", true}});
    window->txForm().Refresh();
    Main::PMailFolder = folder.path();
    Main::SuppressZero = true;
    prompter.Answer(ui::Yes, S("1099-A forms for client \"ACME01\" will be written to\r\n\r\nFile Spec: 004_ACME01.txt"))
        .Answer(ui::No, S("Do you want to truncate social security numbers?"))
        .Answer(ui::Ok, S("Print and Mail file successfully created!\r\n\r\nTotal records exported = 2\r\n"
                          "Total records excluded = 2"));
    window->RunMenu(S("muMainFilePrintandMail"));
    EXPECT_TRUE(prompter.AllAnswered());
    const QString path = QDir(Main::PMailFolder).filePath(S("004_ACME01.txt"));
    EXPECT_EQ(testsupport::CompareWithGolden(testsupport::ReadFile(path), S("property/004_ACME01.txt")), QString());
    Main::PMailFolder.clear();
    Main::SuppressZero = false;
}

// The backup holds every stored column, the TIN and its type scrambled, and
// no void return; restoring it over the erased table gives the same returns.
TEST_F(ATools, BackupAndRestoreGiveTheSameReturns)
{
    SeedReturns();
    ExpectFileListsNameTheTablesColumns(a_f::Definition(kClient), {"TaxpayerID", "ZipCode", "EDelivers"});
    EXPECT_FALSE(window->Desc().returnFiles->exportOffered.contains(S("B1Date"))) << "the 1099-A has no B-notices";
    ExpectBackupRestoresTheReturns(S("1099-A"), S("004"));
}

}  // namespace
}  // namespace afiling_test

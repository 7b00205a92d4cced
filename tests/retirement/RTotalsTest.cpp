// Totals and Verify of the 1099-R window: the boxes summed for the window
// and those reported on the 1096, and the form's own lines of Verify.
#include "retirement/RWindowFixture.h"

#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/ReturnsTotals.h"

#include <gtest/gtest.h>

namespace r_window_test {
namespace {

TEST_F(RWindowTest, TotalsSumEveryBoxAndThe1096ReportsTheGrossAndTheWithholding)
{
    OpenR();
    EXPECT_EQ(ReturnsTotals::ColumnsOf(r->Desc()).summed,
              QStringList({"Gross", "Taxable", "Capital", "Federal", "Employee", "NetUnreal", "Other", "TotalEmployee",
                           "InRothRollover", "State1Tax", "State1Dist", "Local1Tax", "Local1Dist", "State2Tax",
                           "State2Dist", "Local2Tax", "Local2Dist"}));
    AddDistribution({{"TIN", QStringLiteral("100000001")}, {"Gross", Cents(100000)}, {"Taxable", Cents(50000)},
                     {"Federal", Cents(10000)}, {"State1Tax", Cents(2000)}});
    AddDistribution({{"TIN", QStringLiteral("100000002")}, {"Gross", Cents(20000)}, {"Taxable", Cents(20000)},
                     {"Federal", Cents(3000)}, {"Summary", false}});
    AddDistribution({{"TIN", QStringLiteral("100000004")}, {"Gross", Cents(999900)}, {"Federal", Cents(500)},
                     {"Void", true}});

    // For the 1096: the returns marked for it, box 1 reported, box 4 withheld.
    r->SummaryTotalsBusy = true;
    r->muMainFileTotalsClick();
    EXPECT_EQ(r->ReturnCount, 1);
    EXPECT_EQ(r->TotalAmountReported, Currency::FromCents(100000));
    EXPECT_EQ(r->FederalWithheldTotal, Currency::FromCents(10000));
    EXPECT_TRUE(prompter.shown.empty());

    // On the screen: every non-void return, its sums in the boxes of an unsaved return.
    prompter.Answer(ui::Ok, QStringLiteral("Total forms tallied = 2\r\rHash of TIN: 200000003"));
    prompter.Answer(ui::No, QStringLiteral("Would you like a screen print of these totals?"));
    r->muMainFileTotalsClick();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(r->ReturnCount, 2);
    EXPECT_EQ(r->TotalAmountReported, Currency::FromCents(120000));
    EXPECT_EQ(r->FederalWithheldTotal, Currency::FromCents(13000));
    EXPECT_EQ(Rows().State(), db::dsBrowse);
    EXPECT_EQ(Rows().RecordCount(), 3);
}

TEST_F(RWindowTest, VerifyAsksForTheCodeAndATaxableAmountWithinTheGross)
{
    OpenR();
    AddDistribution({{"Account", QStringLiteral("A-1")}});
    // Stored as another program would, past the window's checks: no code, more taxable than gross.
    r->BulkUpdateBusy = true;
    AddDistribution({{"Account", QStringLiteral("A-2")}, {"DistCode", QString()}, {"Gross", Cents(9999)},
                     {"Taxable", Cents(10000)}});
    r->BulkUpdateBusy = false;
    AddDistribution({{"Account", QStringLiteral("A-3")}, {"Gross", Cents(10000)}, {"Taxable", Cents(10000)}});
    Rows().First();
    prompter.Answer(ui::Yes, QStringLiteral("You are requesting to verify file"));
    r->muMainToolsVerifyClick();
    ASSERT_TRUE(r->WarningLog);
    EXPECT_EQ(r->WarningLog->LogLines(),
              QStringList({"ID # 2: Distribution code required", "ID # 2: Taxable amount exceeds gross", "",
                           "End of 1099-R - ACME01 Warning Log"}));
}

// For a client in the combined federal/state program, a return without its
// code is named; one with it is not.
TEST_F(RWindowTest, VerifyNamesAReturnWithoutItsCombinedFilingCode)
{
    SetClientFlag("CFSP", true);
    OpenR();
    AddDistribution({{"Account", QStringLiteral("A-1")}, {"CFSP", QStringLiteral("IL")}});
    AddDistribution({{"Account", QStringLiteral("A-2")}, {"CFSP", QString()}});
    Rows().First();
    prompter.Answer(ui::Yes, QStringLiteral("You are requesting to verify file"));
    r->muMainToolsVerifyClick();
    ASSERT_TRUE(r->WarningLog);
    EXPECT_EQ(r->WarningLog->LogLines(),
              QStringList({"ID # 2: A Combined Federal State Code (CFSP) may be required", "",
                           "End of 1099-R - ACME01 Warning Log"}));
}

}  // namespace
}  // namespace r_window_test

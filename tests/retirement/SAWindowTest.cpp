// The 1099-SA window through the real data module: what a new return starts
// with, the checks of a post in their order (the distribution code also of a
// correction), box 3's code and caption, box 5's marks, totals and Verify.
#include "retirement/QSAWindowFixture.h"

#include "forms/retirement/FmMSA.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/ReturnsTotals.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

namespace sa_window_test {
namespace {

using namespace qsa_window_test;

class SAWindowTest : public FormWindowTest<TqlMSA> {
protected:
    SAWindowTest() : FormWindowTest("T00M") {}

    // A distribution that passes every check, with the values given.
    void AddDistribution(const Values& values)
    {
        // A new row gets a base that passes the common checks, then the 1099-SA defaults (box 1 at
        // 1000.00, code 1, the HSA mark, account A). The caller's values go on last and override
        // any of these.
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set({{"Box1", Cents(100000)}, {"DistributionCode", S("1")}, {"Box5HSA", true}, {"Account", S("A")}});
        Set(values);
        Returns().Post();
    }
};

// No telephone line under the payer, no CF/SF column in Locate and the
// account 20 characters wide there.
TEST_F(SAWindowTest, ThePayerHasNoTelephoneLineAndLocateAWideAccount)
{
    AddDistribution({});
    Show();
    QWidget* telephone = window->findChild<QWidget*>(S("lbTelephone"));
    // The label may be missing or merely hidden.
    EXPECT_TRUE(!telephone || !telephone->isVisible());
    EXPECT_NE(window->MenuAction(S("muMainOrderByRecipientName")), nullptr);
    EXPECT_FALSE(entry_test::MenuCaptions(*window, "muMainFile").contains(S("CFSP Exception Report")));
    int accountWidth = 0;
    // Every locate column is scanned, both to rule out CFSP and to find the account width.
    for (const entry::Column& column : window->Desc().frameData.locate) {
        EXPECT_NE(column.field, S("CFSP"));
        if (column.field == S("Account"))
            accountWidth = column.width;
    }
    EXPECT_EQ(accountWidth, 20);
    // The help pop-up's item has the name it has on the 1099-R.
    auto* popup = window->findChild<QMenu*>(S("popupHelp"));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->findChild<QAction*>(S("popupHelpCodes")), nullptr);
}

TEST_F(SAWindowTest, ANewReturnStartsWithItsBoxesClearAndNoCode)
{
    Returns().Insert();
    for (const char* flag : {"Box5HSA", "Box5Archer", "Box5MSA"})
        EXPECT_FALSE(Flag(flag)) << flag;
    for (const char* amount : {"Box1", "Box2", "Box4"}) {
        // The amounts start at zero rather than null.
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(amount)).IsNull()) << amount;
        EXPECT_EQ(Amount(amount), Currency()) << amount;
    }
    EXPECT_EQ(Text("DistributionCode"), QString());
    // Cancel drops the row, so nothing is stored.
    Returns().Cancel();
}

TEST_F(SAWindowTest, APostAsksForTheCodeBetweenTheStreetAndTheState)
{
    Returns().Insert();
    // Each entry pairs the message a post gives with the field and value that clear it. The code
    // check comes after the street check and before the state check.
    ExpectPostChecksInOrder({
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input."},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input."},
        {"DistributionCode", S("1"), "Distribution code required"},
        {"State", S("IL"), "Field \"State\" requires input."},
    });
}

// A correction needs no name, street or state, but still its code.
TEST_F(SAWindowTest, ACorrectionStillNeedsItsDistributionCode)
{
    // The flag is set before the window is made anew, so the new window starts with corrections
    // on.
    SetClientFlag("CorrectedReturns", true);
    window = std::make_unique<TqlMSA>();
    Returns().Insert();
    // With the TIN filled, the first check is the type of correction.
    Set({{"TIN", S("123456789")}});
    ExpectPostChecksInOrder({
        {"CorrectedG", true, "You must specify either a type \"G\" or type \"C\" correction."},
        {"DistributionCode", S("2"), "Distribution code required"},
    });
}

TEST_F(SAWindowTest, Box3TakesOneToSixAndBox5TakesEveryKindAtOnce)
{
    AddDistribution({});
    Show();
    TTaxPanel* box = Box("pnBox3");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Caption(), S("3 Distribution code "));
    Returns().Insert();
    struct Case {
        const char* typed;
        const char* shown;
    } const cases[] = {{"1", "1"}, {"6", "6"}, {"0", ""}, {"7", ""}, {"x", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(Typed("edDistributionCode", c.typed), QLatin1String(c.shown)) << c.typed;
    // Clicking all three marks leaves every one of them set, so the kinds do not exclude each
    // other.
    for (const char* name : {"chHSA", "chArcher", "chMSA"}) {
        auto* check = qobject_cast<QCheckBox*>(window->Control(QLatin1String(name)));
        ASSERT_NE(check, nullptr) << name;
        check->click();
    }
    EXPECT_TRUE(Flag("Box5HSA"));
    EXPECT_TRUE(Flag("Box5Archer"));
    EXPECT_TRUE(Flag("Box5MSA"));
    Returns().Cancel();

    Focus("edBox1");
    // The first caption, "3 Distribution code " with a small c and a trailing space, lasts only
    // until focus first moves.
    EXPECT_EQ(box->Caption(), S("3 Distribution Code")) << "with a capital C once left";
    Focus("edDistributionCode");
    EXPECT_EQ(box->Caption(), S("3 F1 for Distribution Codes"));
    Focus("edBox1");
    EXPECT_EQ(box->Caption(), S("3 Distribution Code"));
}

TEST_F(SAWindowTest, TotalsSumTheThreeAmountsAndThe1096ReportsTheGrossDistribution)
{
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed, QStringList({"Box1", "Box2", "Box4"}));
    AddDistribution({{"TIN", S("100000001")}, {"Box1", Cents(100000)}, {"Box2", Cents(500)}, {"Box4", Cents(7000)}});
    // With Summary off, this return drops out of the 1096. That leaves one return, with a total
    // amount of 1000.00, and neither box 2 nor box 4 is added in.
    AddDistribution({{"TIN", S("100000002")}, {"Box1", Cents(20000)}, {"Summary", false}});
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(100000));
    EXPECT_EQ(window->FederalWithheldTotal, Currency());
}

TEST_F(SAWindowTest, VerifyAsksForTheCodeAndOneKindOfAccount)
{
    AddDistribution({});
    // Stored as another program would, past the window's checks.
    window->BulkUpdateBusy = true;
    // Return ID 2 has no code, a negative box 2, and Archer on top of the default HSA mark.
    AddDistribution({{"DistributionCode", QString()}, {"Box5Archer", true}, {"Box2", Cents(-1)}});
    // Return ID 3 has no kind of account and no account number.
    AddDistribution({{"Box5HSA", false}, {"Account", QString()}});
    window->BulkUpdateBusy = false;
    // The messages come return by return: the three for ID 2, then the two for ID 3, then a blank
    // line and the closing line.
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 2: Field \"Box2\" must not be negative",
                                          "ID # 2: Distribution code required",
                                          "ID # 2: More than one distribution source is specified",
                                          "ID # 3: IRS may require an account number (see the 'Tools' menu)",
                                          "ID # 3: A distribution source has not been specified", "",
                                          "End of 1099-SA - ACME01 Warning Log"}));
}

TEST_F(SAWindowTest, PictureOfTheWindow)
{
    // For the eye, when pictures are asked for: the window with one return, its code box focused.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    // The test is skipped unless a folder is given.
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    AddDistribution({{"Account", S("SA-100")}, {"Box2", Cents(1225)}, {"Box4", Cents(3000000)},
                     {"DistributionCode", S("4")}, {"Box5Archer", true}});
    Show();
    Focus("edDistributionCode");
    EXPECT_TRUE(window->grab().save(folder + S("/retirement-1099-SA.png")));
}

}  // namespace
}  // namespace sa_window_test

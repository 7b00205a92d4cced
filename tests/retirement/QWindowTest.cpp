// The 1099-Q window through the real data module: what a new return starts
// with, the checks of a post in their order, box 5's one program, the
// distribution code's box, totals and Verify.
#include "retirement/QSAWindowFixture.h"

#include "forms/retirement/FmQ.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/entry/ReturnsTotals.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>

namespace q_window_test {
namespace {

using namespace qsa_window_test;

// Each test runs on the "T00Q" table, which the fixture's SetUp sets up for both the blank and the
// test client before the window is built.
class QWindowTest : public FormWindowTest<TqlQ> {
protected:
    QWindowTest() : FormWindowTest("T00Q") {}

    // A payment that passes every check, with the values given.
    void AddPayment(const Values& values)
    {
        // Good return first, then a $1,000.00 box 1, then the caller's values, so anything given
        // here overrides both; Post is called directly, so no prompt is scripted for it.
        Returns().Insert();
        Set(entry_test::GoodReturn());
        Set({{"Box1", Cents(100000)}});
        Set(values);
        Returns().Post();
    }
};

// The 1099-Q's Order By item for the recipient has a name of its own; no
// combined federal/state report, no CF/SF column in Locate.
TEST_F(QWindowTest, TheMenusAndLocateHaveNoCombinedFilingAndTheirOwnRecipientItem)
{
    EXPECT_EQ(entry_test::MenuCaptions(*window, "muMainOrderBy"),
              QStringList({"Account", "Apartment", "Name Control", "Natural Order", "Recipient Name", "Taxpayer ID",
                           "Zip Code"}));
    // The "Recipient Name" caption belongs to an action named muMainOrderByRecipient, which is why
    // the usual name finds nothing and the trigger below uses the short one.
    EXPECT_EQ(window->MenuAction(S("muMainOrderByRecipientName")), nullptr);
    EXPECT_FALSE(entry_test::MenuCaptions(*window, "muMainFile").contains(S("CFSP Exception Report")));
    // CHARLIE goes in before ALPHA, so ALPHA coming first after the reorder shows the name index
    // took effect and not the order of entry.
    AddPayment({{"Name1", S("CHARLIE")}});
    AddPayment({{"Name1", S("ALPHA")}, {"TIN", S("987654321")}});
    window->MenuAction(S("muMainOrderByRecipient"))->trigger();
    EXPECT_EQ(Returns().IndexName(), S("IX_NAME1"));
    Returns().First();
    EXPECT_EQ(Text("Name1"), S("ALPHA"));
    for (const entry::Column& column : window->Desc().frameData.locate)
        EXPECT_NE(column.field, S("CFSP"));
    EXPECT_EQ(window->Control(S("coCFSP")), nullptr);
    EXPECT_EQ(window->Control(S("chSecondTINNotice")), nullptr);
    auto* popup = window->findChild<QMenu*>(S("popupHelp"));
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(popup->findChild<QAction*>(S("popupHelpWhatsThis")), nullptr);
}

TEST_F(QWindowTest, ANewReturnStartsWithItsBoxesClearAndNoCode)
{
    // A new return's amounts are a zero currency, not null, and the return is cancelled so nothing
    // reaches the table.
    Returns().Insert();
    for (const char* flag : {"Box4", "Box5P", "Box5S", "Box5C", "Box6"})
        EXPECT_FALSE(Flag(flag)) << flag;
    for (const char* amount : {"Box1", "Box2", "Box3", "FMV"}) {
        EXPECT_FALSE(Returns().FieldByName(QLatin1String(amount)).IsNull()) << amount;
        EXPECT_EQ(Amount(amount), Currency()) << amount;
    }
    EXPECT_EQ(Text("DistCode"), QString());
    EXPECT_TRUE(Flag("Summary"));
    EXPECT_TRUE(Flag("Mag"));
    Returns().Cancel();
}

// Only the recipient is asked for: the distribution code may stay empty.
TEST_F(QWindowTest, APostAsksForTheRecipientOnly)
{
    Returns().Insert();
    // Each step scripts the expected message, sees the post refused while still inserting, then
    // fills that field; the order here is the order the checks run.
    ExpectPostChecksInOrder({
        {"TIN", S("123456789"), "If the taxpayer id is not available, select a TIN Type of N/A."},
        {"Name1", S("JOHN SMITH"), "Field \"Name Line 1\" requires input."},
        {"Street", S("1 MAIN ST"), "Field \"Street Address\" requires input."},
        {"State", S("IL"), "Field \"State\" requires input."},
    });
    // The distribution code was never set, yet the post went through: an empty code is allowed.
    EXPECT_EQ(Text("DistCode"), QString());
    // A foreign recipient needs no state.
    Returns().Insert();
    Set(entry_test::GoodReturn(S("987654321")));
    // State is emptied after the good return set it, so the post succeeding shows the foreign flag
    // lifts the state check.
    Set({{"Foreign", true}, {"State", QString()}});
    EXPECT_TRUE(TryPost());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(QWindowTest, Box5NamesOneProgramAtMost)
{
    AddPayment({});
    Show();
    Returns().Insert();
    // Clicks go through the real check box and the event loop, so the window's own handlers set
    // the three fields.
    const auto click = [this](const char* name) {
        auto* check = qobject_cast<QCheckBox*>(window->Control(QLatin1String(name)));
        ASSERT_NE(check, nullptr) << name;
        check->click();
        QApplication::processEvents();
    };
    struct Case {
        const char* clicked;
        bool p, s, c;
    } const cases[] = {
        {"chBox5p", true, false, false},
        {"chBox5s", false, true, false},   // "or State" clears "Private"
        {"chBox5c", false, false, true},
        {"chBox5c", false, false, false},  // unchecking changes nothing else
        {"chBox5s", false, true, false},
        {"chBox5p", true, false, false},
    };
    // The cases run in turn on one return, each starting from the state the last one left: the
    // fourth click unchecks box 5C and leaves all three clear.
    for (const Case& c : cases) {
        click(c.clicked);
        EXPECT_EQ(Flag("Box5P"), c.p) << c.clicked;
        EXPECT_EQ(Flag("Box5S"), c.s) << c.clicked;
        EXPECT_EQ(Flag("Box5C"), c.c) << c.clicked;
    }
    Returns().Cancel();
}

TEST_F(QWindowTest, TheDistributionCodeTakesOneToSixAndItsBoxSaysWhereTheCodesAre)
{
    AddPayment({});
    Show();
    Returns().Insert();
    struct Case {
        const char* typed;
        const char* shown;
    } const cases[] = {{"1", "1"}, {"6", "6"}, {"0", ""}, {"7", ""}, {"a", ""}, {"36", "3"}};
    // The edit keeps one digit from 1 to 6: "0", "7" and "a" leave it empty, and in "36" the 6 is
    // refused, so "3" stays.
    for (const Case& c : cases)
        EXPECT_EQ(Typed("edDistCode", c.typed), QLatin1String(c.shown)) << c.typed;
    // The insert is cancelled before the caption checks, which only move focus between boxes 1 and
    // the code.
    Returns().Cancel();

    TTaxPanel* box = Box("pnDistCode");
    ASSERT_NE(box, nullptr);
    Focus("edBox1");
    EXPECT_EQ(box->Caption(), S("Distribution Code"));
    Focus("edDistCode");
    EXPECT_EQ(box->Caption(), S("F1 for Distribution Codes"));
    Focus("edBox1");
    EXPECT_EQ(box->Caption(), S("Distribution Code"));
}

TEST_F(QWindowTest, TotalsSumTheFourAmountsAndThe1096ReportsTheGrossDistribution)
{
    EXPECT_EQ(ReturnsTotals::ColumnsOf(window->Desc()).summed, QStringList({"Box1", "Box2", "Box3", "FMV"}));
    // Box 2 is negative here to show it plays no part in the 1096 total.
    AddPayment({{"TIN", S("100000001")}, {"Box1", Cents(100000)}, {"Box2", Cents(-5000)}, {"Box3", Cents(95000)}});
    // With Summary off, this return drops out of the 1096 figures, so the count is 1 and the total
    // is the first return's box 1 of 100000 cents, $1,000.00.
    AddPayment({{"TIN", S("100000002")}, {"Box1", Cents(20000)}, {"FMV", Cents(700)}, {"Summary", false}});
    window->SummaryTotalsBusy = true;
    window->muMainFileTotalsClick();
    EXPECT_EQ(window->ReturnCount, 1);
    EXPECT_EQ(window->TotalAmountReported, Currency::FromCents(100000));
    EXPECT_EQ(window->FederalWithheldTotal, Currency());
}

// Earnings may be a loss; every other amount below zero is noted.
TEST_F(QWindowTest, VerifyNotesNegativeAmountsButTheEarnings)
{
    // ID 1's negative box 2 draws no line. ID 2's box 1 and FMV each draw one. ID 3 draws a line
    // only for its missing account; its empty code draws none.
    AddPayment({{"Account", S("A-1")}, {"Box2", Cents(-100)}});
    AddPayment({{"Account", S("A-2")}, {"Box1", Cents(-100)}, {"FMV", Cents(-1)}});
    AddPayment({{"DistCode", QString()}});
    EXPECT_EQ(VerifyLines(), QStringList({"ID # 2: Field \"Box1\" must not be negative",
                                          "ID # 2: Field \"FMV\" must not be negative",
                                          "ID # 3: IRS may require an account number (see the 'Tools' menu)", "",
                                          "End of 1099-Q - ACME01 Warning Log"}));
}

TEST_F(QWindowTest, PictureOfTheWindow)
{
    // For the eye, when pictures are asked for: the window with one return, its code box focused.
    const QString folder = qEnvironmentVariable("QL_SCREENSHOT_DIR");
    // Runs only when a screenshot folder is named; otherwise the test is skipped, not failed.
    if (folder.isEmpty())
        GTEST_SKIP() << "no QL_SCREENSHOT_DIR";
    AddPayment({{"Account", S("Q-100")}, {"Box2", Cents(-2500)}, {"Box3", Cents(97500)}, {"Box4", true},
                {"Box5S", true}, {"FMV", Cents(300000)}, {"DistCode", S("1")}});
    Show();
    Focus("edDistCode");
    EXPECT_TRUE(window->grab().save(folder + S("/retirement-1099-Q.png")));
}

}  // namespace
}  // namespace q_window_test

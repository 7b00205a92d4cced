// Verify: the lines about the client and the returns, the share of missing
// TINs, Cancel, and the window's command with its progress window and log.
#include "entry/TotalsFixture.h"
#include "forms/core/CoreForms.h"
#include "foundation/qlProg.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/ReturnsVerify.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/ui/ModalRunner.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

namespace verify_test {
namespace {

using totals_test::kClient;

// Records what a run reports, each log line in order and each step; Step answers false once done
// reaches cancelAt, so with cancelAt 3 it passes 1 and 2 and stops at 3, while 0 never stops.
class Recording : public ReturnsVerify::Feedback {
public:
    void AddLogLine(const QString& text) override { lines << text; }
    bool Step(int done, int) override
    {
        ++steps;
        return cancelAt == 0 || done < cancelAt;
    }
    QStringList lines;
    int steps = 0;
    int cancelAt = 0;  // the row at which the operator presses Cancel
};

// The 1099-DIV limits as its window describes them.
const std::vector<entry::BoxLimit>& DividendLimits() { return CoreForms::DivDesc().boxLimits; }

// No missing TINs gives no lines; otherwise a blank line and the share to two decimals, 1 of 6 as
// 16.67%, with the "Too many" line between them at 20% and above in these cases.
TEST(VerifyClosingLines, TheShareOfMissingTINs)
{
    const struct {
        int missing, returns;
        QStringList lines;
    } cases[] = {
        {0, 5, {}},
        {1, 5, {"", "Too many TINS are missing!", "Percentage of TINS missing = 20.00%"}},
        {1, 6, {"", "Percentage of TINS missing = 16.67%"}},
        {2, 3, {"", "Too many TINS are missing!", "Percentage of TINS missing = 66.67%"}},
        {3, 3, {"", "Too many TINS are missing!", "Percentage of TINS missing = 100.00%"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReturnsVerify::ClosingLines(c.missing, c.returns), c.lines) << c.missing << " of " << c.returns;
}

class VerifyTest : public totals_test::ReturnsTest {
protected:
    // The client row, changed by the test.
    db::Table& Client(const std::vector<std::pair<const char*, QVariant>>& values)
    {
        // Edits and posts the kClient row, then returns the table still on that row for
        // ClientLines or Run to read.
        EXPECT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        dm->Client.Edit();
        for (const auto& [name, value] : values)
            dm->Client.FieldByName(QLatin1String(name)).SetValue(value);
        dm->Client.Post();
        return dm->Client;
    }

    // The lines of the last return added.
    QStringList LinesOfLast(bool correctionClient = false, bool clientCFSP = false,
                            const std::vector<entry::BoxLimit>& limits = {})
    {
        // ReturnLines is given the table itself, so the cursor is moved to the newest return
        // first.
        returns->Last();
        return ReturnsVerify::ReturnLines(*returns, correctionClient, clientCFSP, limits);
    }
};

TEST_F(VerifyTest, ClientLinesInTheirOrder)
{
    const struct {
        std::vector<std::pair<const char*, QVariant>> values;
        QStringList lines;
    } cases[] = {
        {{}, {}},
        {{{"TIN", ""}}, {"Taxpayer ID (TIN) for client \"ACME01\" is not valid"}},
        {{{"TIN", "555555555"}}, {"Taxpayer ID (TIN) for client \"ACME01\" is not valid"}},
        {{{"Name1", ""}, {"Street1", " "}, {"City", ""}, {"State", ""}, {"Zip", ""}},
         {"Name line 1 for client \"ACME01\" not specified", "Address line 1 for client \"ACME01\" not specified",
          "City for client \"ACME01\" not specified", "State for client \"ACME01\" not specified",
          "Zip code for client \"ACME01\" not specified"}},
        {{{"Foreign", true}, {"City", ""}, {"State", ""}, {"Zip", ""}}, {}},
        {{{"CorporateApplies", true}},
         {"Corporate name line 1 for client \"ACME01\" not specified",
          "Corporate address line 1 for client \"ACME01\" not specified",
          "Corporate city for client \"ACME01\" not specified", "Corporate state for client \"ACME01\" not specified",
          "Corporate Zip code for client \"ACME01\" not specified"}},
        {{{"CorporateApplies", true}, {"CorporateForeign", true}},
         {"Corporate name line 1 for client \"ACME01\" not specified",
          "Corporate address line 1 for client \"ACME01\" not specified"}},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Posted changes persist, so each case first puts the client back on a baseline that gives
        // no lines, then applies its own values.
        Client({{"TIN", "361234567"}, {"Name1", "ACME"}, {"Street1", "1 MAIN"}, {"City", "X"}, {"State", "IL"},
                {"Zip", "62701"}, {"Foreign", false}, {"CorporateApplies", false}, {"CorporateForeign", false}});
        // From the cases: a TIN of 555555555 is rejected like an empty one, a blank Street1 counts
        // as missing, Foreign drops the city, state and Zip lines, and CorporateForeign drops the
        // corporate ones.
        EXPECT_EQ(ReturnsVerify::ClientLines(Client(c.values)), c.lines) << "case " << n++;
    }
}

// The negative check reaches State2IncomeTax, a column the small description does not list, while
// a positive Royalties passes.
TEST_F(VerifyTest, ReturnLinesInTheirOrder)
{
    const struct {
        std::vector<std::pair<const char*, QVariant>> values;
        bool correctionClient, clientCFSP;
        QStringList lines;
    } cases[] = {
        {{}, false, false, {}},
        {{{"TIN", ""}}, false, false, {"ID # %1: Taxpayer ID (TIN) not specified"}},
        {{{"TIN", "12345678"}}, false, false, {"ID # %1: Taxpayer ID (TIN) \"12345678\" is not valid"}},
        {{{"CorrectedG", true}}, false, false, {"ID # %1: Return is marked CORRECTED but client is not a correction client"}},
        {{{"CorrectedC", true}}, true, false, {}},
        {{}, true, false, {"ID # %1: Client is marked for corrections but return is not"}},
        {{{"Name1", ""}, {"Street", ""}, {"City", ""}, {"State", ""}, {"Zip", ""}, {"Account", ""}},
         false,
         false,
         {"ID # %1: Name line 1 required", "ID # %1: Street address line 1 required", "ID # %1: City required",
          "ID # %1: State required", "ID # %1: Zip code required",
          "ID # %1: IRS may require an account number (see the 'Tools' menu)"}},
        {{{"Foreign", true}, {"City", ""}, {"State", ""}, {"Zip", ""}}, false, false, {}},
        {{}, false, true, {"ID # %1: A Combined Federal State Code (CFSP) may be required"}},
        {{{"CFSP", "25"}}, false, true, {}},
        {{{"Rents", "-1.00"}, {"State2IncomeTax", "-0.01"}, {"Royalties", "5"}},
         false,
         false,
         {"ID # %1: Field \"Rents\" must not be negative", "ID # %1: Field \"State2IncomeTax\" must not be negative"}},
    };
    for (const auto& c : cases) {
        // Rows pile up across cases, but each case checks only the return it has just added.
        AddReturn(c.values);
        // The counter fills %1, so the expected lines carry this return's id.
        const qint64 counter = returns->FieldByName(QStringLiteral("Counter")).AsInteger();
        QStringList expected;
        for (const QString& line : c.lines)
            expected << line.arg(counter);
        EXPECT_EQ(LinesOfLast(c.correctionClient, c.clientCFSP), expected) << "ID # " << counter;
    }
}

TEST_F(VerifyTest, DividendBoxesMustNotExceedTheirTotals)
{
    // The 1099-DIV table is made for DIVS01, a client this test never adds.
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T001"), QStringLiteral("DIVS01")));
    db::Table div(dm->ABSCYearDataBase, QStringLiteral("T001DIVS01"));
    div.Open();
    const struct {
        const char* qualified;
        const char* s1250;
        const char* s1202;
        const char* collectibles;
        QStringList messages;
    } cases[] = {
        {"100.00", "50.00", "50.00", "50.00", {}},
        {"100.01", "50.00", "50.00", "50.00",
         {"\"Qualified dividends\" must not exceed \"Total ordinary dividends\""}},
        {"1", "50.01", "50.01", "50.01",
         {"\"Unrecaptured section 1250 gain\" must not exceed \"Total capital gain distribution\"",
          "\"Section 1202 gain\" must not exceed \"Total capital gain distribution\"",
          "\"28% rate gain\" must not exceed \"Total capital gain distribution\""}},
    };
    for (const auto& c : cases) {
        // Ordinary is 100 and Capital 50 in every case, so a box equal to its total passes and one
        // cent over fails; each box over its limit gives its own line, in the order of the limits.
        dm_test::AppendRow(div, {{"TIN", "123456780"}, {"Name1", "P"}, {"Street", "S"}, {"City", "C"},
                                 {"State", "IL"}, {"Zip", "60601"}, {"Account", "1"}, {"Ordinary", "100.00"},
                                 {"Capital", "50.00"}, {"QualifiedDividends", c.qualified}, {"S1250", c.s1250},
                                 {"S1202", c.s1202}, {"Collectibles", c.collectibles}});
        // The prefix uses the Counter of the row just appended, as ReturnLines puts it in each
        // line.
        const QString id = QStringLiteral("ID # %1: ").arg(div.FieldByName(QStringLiteral("Counter")).AsInteger());
        QStringList expected;
        for (const QString& message : c.messages)
            expected << id + message;
        EXPECT_EQ(ReturnsVerify::ReturnLines(div, false, false, DividendLimits()), expected) << c.qualified;
    }
}

TEST_F(VerifyTest, OneMissingTINInFiveReturnsIsTooMany)
{
    // Four complete returns, then one with no TIN: 1 missing of 5 is 20%, enough for the warning.
    for (int i = 0; i < 4; ++i)
        AddReturn({});
    AddReturn({{"TIN", ""}});
    AddReturn({{"TIN", ""}, {"Void", true}});  // a void return is neither read nor counted
    returns->First();

    Recording feedback;
    // Six rows are stepped through but only five are counted, the void one skipped; the fifth
    // return's Counter is 5.
    const auto outcome = ReturnsVerify::Run(Client({}), *returns, {}, feedback);
    EXPECT_EQ(outcome.returns, 5);
    EXPECT_EQ(outcome.missingTINs, 1);
    EXPECT_FALSE(outcome.cancelled);
    EXPECT_EQ(feedback.steps, 6);
    EXPECT_EQ(feedback.lines, QStringList({"ID # 5: Taxpayer ID (TIN) not specified", "", "Too many TINS are missing!",
                                           "Percentage of TINS missing = 20.00%"}));
}

TEST_F(VerifyTest, OnlyVoidReturnsGiveOnlyClientLines)
{
    AddReturn({{"TIN", ""}, {"Void", true}});
    Recording feedback;
    // With no return counted there are no closing lines, so only the client's missing name
    // remains.
    const auto outcome = ReturnsVerify::Run(Client({{"Name1", ""}}), *returns, {}, feedback);
    EXPECT_EQ(outcome.returns, 0);
    EXPECT_EQ(feedback.lines, QStringList({"Name line 1 for client \"ACME01\" not specified"}));
}

TEST_F(VerifyTest, CancelStopsBeforeTheNextReturn)
{
    for (int i = 0; i < 5; ++i)
        AddReturn({{"TIN", ""}});
    Recording feedback;
    feedback.cancelAt = 3;
    // The run stops when Step reports done 3: two returns are read and logged, and neither the
    // blank line nor the percentage follows.
    const auto outcome = ReturnsVerify::Run(Client({}), *returns, {}, feedback);
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_EQ(outcome.returns, 2);
    EXPECT_EQ(feedback.lines,
              QStringList({"ID # 1: Taxpayer ID (TIN) not specified", "ID # 2: Taxpayer ID (TIN) not specified"}));
}

// The window's command, on a window built from the small description.
class VerifyWindowTest : public VerifyTest {
protected:
    void SetUp() override
    {
        VerifyTest::SetUp();
        window = std::make_unique<TEntryWindow>(desc);
        // This title is what the verify prompt names and what the log's last line contains.
        window->setWindowTitle(QStringLiteral("1099-MISC"));
        window->SetClientId(kClient);
        source.SetDataSet(returns.get());
        window->SetFormDataSource(&source);
    }
    void TearDown() override
    {
        window.reset();
        VerifyTest::TearDown();
    }

    ui::DataSource source;
    std::unique_ptr<TEntryWindow> window;
    ui::ScriptedModalRunner runner;
};

TEST_F(VerifyWindowTest, ProblemsGoToTheWarningLog)
{
    for (int i = 0; i < 4; ++i)
        AddReturn({});
    AddReturn({{"TIN", ""}});
    returns->First();
    prompter.Answer(ui::Yes, QStringLiteral("You are requesting to verify file\r\n\r\n1099-MISC\r\n\r\nOkay to proceed?"));
    window->muMainToolsVerifyClick();

    ASSERT_TRUE(window->WarningLog);
    // After the closing lines the log adds a blank line and "End of <title> - <client> Warning
    // Log".
    EXPECT_EQ(window->WarningLog->LogLines(),
              QStringList({"ID # 5: Taxpayer ID (TIN) not specified", "", "Too many TINS are missing!",
                           "Percentage of TINS missing = 20.00%", "", "End of 1099-MISC - ACME01 Warning Log"}));
    EXPECT_TRUE(window->WarningLog->isVisible());
    // With problems found, no progress window is run modally; the log window is shown instead.
    EXPECT_TRUE(runner.ran.empty());
    // Once pending events have run, qlProgress is null and the cursor is back on the first return.
    QCoreApplication::processEvents();
    EXPECT_EQ(qlProgress, nullptr);
    EXPECT_EQ(returns->RecNo(), 1);
}

TEST_F(VerifyWindowTest, ACleanFileEndsWithTheProgressWindowWaitingForOK)
{
    AddReturn({});
    prompter.Answer(ui::Yes);
    QString caption;
    // With no problems the progress window is run modally with the completed caption, and
    // accepting it ends the command with an empty log.
    runner.Then(QStringLiteral("qlProgress"), [&caption](QDialog* dialog) {
        caption = static_cast<TqlProgress*>(dialog)->BlinkText();
        return int(QDialog::Accepted);
    });
    window->muMainToolsVerifyClick();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(caption, QStringLiteral("Verifying (Complete)"));
    EXPECT_EQ(qlProgress, nullptr) << "freed as its run ends";
    EXPECT_EQ(window->WarningLog->LogLineCount(), 0);
}

TEST_F(VerifyWindowTest, DecliningEmptiesTheLogAndDoesNothingElse)
{
    AddReturn({{"TIN", ""}});
    prompter.Answer(ui::Yes);
    runner.Then(QStringLiteral("qlProgress"), [](QDialog*) { return int(QDialog::Accepted); });
    window->muMainToolsVerifyClick();
    ASSERT_GT(window->WarningLog->LogLineCount(), 0);
    // The second run's confirm is answered No, which still empties the log left by the first run.
    prompter.Answer(ui::No);
    window->muMainToolsVerifyClick();
    EXPECT_EQ(window->WarningLog->LogLineCount(), 0);
}

TEST_F(VerifyWindowTest, CancelOnTheProgressWindowStopsTheRun)
{
    // Three hundred returns give the cancel time to land partway through the run.
    for (int i = 0; i < 300; ++i)
        AddReturn({{"TIN", ""}});
    // The second Yes answers the interrupt message the cancel brings up.
    prompter.Answer(ui::Yes).Answer(ui::Yes, QStringLiteral("Operator interrupt acknowledged!"));
    // Pressed as soon as the button is there and the window lets events through.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&press] {
        // A zero-interval timer fires each time the event loop turns; it waits until qlProgress
        // exists and has its bCancel button, then stops itself so the click happens once.
        if (QPushButton* cancel = qlProgress ? qlProgress->findChild<QPushButton*>(QStringLiteral("bCancel")) : nullptr) {
            press.stop();
            cancel->click();
        }
    });
    press.start(0);
    window->muMainToolsVerifyClick();
    EXPECT_TRUE(prompter.AllAnswered());
    // Three hundred lines and the closing ones had the run gone on.
    EXPECT_LT(window->WarningLog->LogLineCount(), 300);
    EXPECT_FALSE(window->WarningLog->LogLines().contains(QStringLiteral("Too many TINS are missing!")));
}

}  // namespace
}  // namespace verify_test

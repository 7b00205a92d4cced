// The four Tools commands of an entry window (Filtering, Assign Account
// Numbers, Address Verification, Update Taxpayer Database) on a window made
// from a small description, with the dialog and the prompts scripted.
#include "entry/FilterFixture.h"
#include "framework/entry/EntryWindow.h"
#include "framework/entry/FilterDlg.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/MainSettings.h"
#include "foundation/WebPages.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

using namespace filter_test;

namespace {

// A TEntryWindow made from a minimal FormDesc over the fixture's returns table, with three
// returns: A, void with Rents 600; B with Rents 700 and Royalties 20; C with Rents 10. Dialogs are
// answered by runner and prompts by the fixture's prompter.
class FilterCommandsTest : public ReturnsTest {
protected:
    void SetUp() override
    {
        ReturnsTest::SetUp();
        // A global, so TearDown clears it after the window is gone.
        Main::ClientOnLine = QStringLiteral("ACME01");
        desc.row = 0;
        desc.formName = QStringLiteral("1099-MISC");
        desc.className = QStringLiteral("TqlMISC");
        window = std::make_unique<TEntryWindow>(desc);
        window->setWindowTitle(QStringLiteral("1099 MISC"));
        window->RecipientNoun = QStringLiteral("recipient");
        // The window's commands reach the returns table through this data source.
        window->SetFormDataSource(new ui::DataSource(returns.get(), window.get()));
        AddReturn({{"Name1", "A"}, {"Rents", 600.0}, {"Void", true}});
        AddReturn({{"Name1", "B"}, {"Rents", 700.0}, {"Royalties", 20.0}});
        AddReturn({{"Name1", "C"}, {"Rents", 10.0}});
    }
    void TearDown() override
    {
        window.reset();
        Main::ClientOnLine.clear();
        // fmFilterDialog holds the dialog that FilterDialog() keeps. Deleting it gives each test a
        // fresh dialog, and resetting the opener stops a later test from reaching this test's
        // capture.
        delete fmFilterDialog;
        WebPages::SetOpener(nullptr);
        ReturnsTest::TearDown();
    }

    // The dialog step: Rents >= 600, with or without clearing the VOID marks.
    ui::ScriptedModalRunner::Step Conditions(bool clear, bool rentsAtLeast600)
    {
        // A step the runner plays when the dialog is shown modally. With rentsAtLeast600 it
        // selects Rents, presses >=, types 600 and accepts that condition. With clear it ticks the
        // box that clears VOID marks. Either way it reports Accepted.
        return [clear, rentsAtLeast600](QDialog* d) {
            auto* dialog = static_cast<TfmFilterDialog*>(d);
            if (rentsAtLeast600) {
                // findItems(...)[0] expects Rents in the list, which holds because the returns
                // table has a Rents currency column.
                dialog->lbFields->setCurrentItem(dialog->lbFields->findItems(QStringLiteral("Rents"), Qt::MatchExactly)[0]);
                dialog->sbGE->click();
                dialog->edValue->setText(QStringLiteral("600"));
                dialog->sbAccept->click();
            }
            if (clear)
                dialog->chResetVoids->click();
            return int(QDialog::Accepted);
        };
    }

    entry::FormDesc desc;
    std::unique_ptr<TEntryWindow> window;
    ui::ScriptedModalRunner runner;
};

TEST_F(FilterCommandsTest, FilteringOffersTheMoneyColumnsAndVoidsTheMatches)
{
    // Every Currency column of the returns table. The dialog must offer exactly these.
    QStringList money;
    for (int i = 0; i < returns->FieldCount(); ++i)
        if (returns->Fields(i).DataType() == db::FieldType::Currency)
            money << returns->Fields(i).FieldName();
    runner.Then(QStringLiteral("fmFilterDialog"), [&](QDialog* d) {
        auto* dialog = static_cast<TfmFilterDialog*>(d);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("1099 MISC Filtering Constraints"));
        QStringList offered;
        for (int i = 0; i < dialog->lbFields->count(); ++i)
            offered << dialog->lbFields->item(i)->text();
        // The list sorts them, capitals aside.
        std::sort(money.begin(), money.end(),
                  [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(offered, money);
        return Conditions(true, true)(d);
    });
    prompter.Answer(ui::Yes);
    // With both conditions and clearing set, one confirmation names both effects. After Yes all
    // marks are cleared and the matches marked: A (600) and B (700) meet Rents >= 600, and C (10)
    // does not.
    window->muMainToolsFilterRecordsClick();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("All VOID indicators will be cleared!\r\n"
                                                     "Filtered records will be marked VOID!\r\n\r\nOkay to proceed?"));
    EXPECT_EQ(Voids(), QStringList({"A=1", "B=1", "C=0"}));
    // After the run the busy flag is down, the table's controls work again and no transaction is
    // left open.
    EXPECT_FALSE(window->BulkUpdateBusy);
    EXPECT_FALSE(returns->ControlsDisabled());
    EXPECT_FALSE(dm->ABSCYearDataBase.InTransaction());
}

TEST_F(FilterCommandsTest, ClearingOnlyClearsEveryMark)
{
    runner.Then(QStringLiteral("fmFilterDialog"), Conditions(true, false));
    // Answer also checks the prompt text: clearing alone gives only the first sentence. The filter
    // "1 = 0" matches no row, so every mark ends at 0, including A's.
    prompter.Answer(ui::Yes, QStringLiteral("All VOID indicators will be cleared!\r\n\r\nOkay to proceed?"));
    window->muMainToolsFilterRecordsClick();
    EXPECT_EQ(Voids(), QStringList({"A=0", "B=0", "C=0"}));
}

TEST_F(FilterCommandsTest, NothingChangesUnlessTheOperatorGoesOn)
{
    // The dialog cancelled: no question.
    runner.Then(QStringLiteral("fmFilterDialog"), [](QDialog*) { return int(QDialog::Rejected); });
    window->muMainToolsFilterRecordsClick();
    EXPECT_TRUE(prompter.shown.empty());

    // The confirmation declined.
    runner.Then(QStringLiteral("fmFilterDialog"), Conditions(true, true));
    prompter.Answer(ui::No);
    window->muMainToolsFilterRecordsClick();

    // Neither conditions nor clearing: only the question, and no change.
    runner.Then(QStringLiteral("fmFilterDialog"), Conditions(false, false));
    prompter.Answer(ui::Yes);
    window->muMainToolsFilterRecordsClick();
    // Two prompts in all: the one declined and this one. The cancelled dialog showed none.
    ASSERT_EQ(prompter.shown.size(), 2u);
    // With neither condition nor clearing, both sentences drop out and only the blank lines and
    // the question remain. The marks stay as set up, with A still void.
    EXPECT_EQ(prompter.shown[1].text, QStringLiteral("\r\n\r\nOkay to proceed?"));
    EXPECT_EQ(Voids(), QStringList({"A=1", "B=0", "C=0"}));
    // All three scripted dialog steps were consumed.
    EXPECT_TRUE(runner.AllRun());
}

TEST_F(FilterCommandsTest, AssignAccountNumbersAsksThenReports)
{
    // The first prompt is the confirmation, and the second is the completion message, whose text
    // Answer checks.
    prompter.Answer(ui::Yes).Answer(ui::Ok, QStringLiteral("Account assignment complete."));
    window->muMainToolsAssignClick();
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("A unique 10 character account number will be assigned to each recipient \r\n"
                             "for whom an account number has not already been assigned.\r\n\r\nOkay to proceed?"));
    const QStringList accounts = Column(QStringLiteral("SELECT Name1 || Account FROM T00AACME01 ORDER BY Counter"));
    ASSERT_EQ(accounts.size(), 3);
    // A is void and gets no account. B and C each get their own first letter and nine digits. The
    // draws are not scripted here, so only the pattern is checked.
    EXPECT_EQ(accounts[0], QStringLiteral("A")) << "void returns get none";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^BB\\d{9}$")).match(accounts[1]).hasMatch()) << accounts[1].toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^CC\\d{9}$")).match(accounts[2]).hasMatch()) << accounts[2].toStdString();
    EXPECT_FALSE(window->BulkUpdateBusy);

    // Declined: nothing more.
    prompter.Answer(ui::No);
    window->muMainToolsAssignClick();
    // Only the third prompt appears, and no report follows the declined question.
    EXPECT_EQ(prompter.shown.size(), 3u);
}

TEST_F(FilterCommandsTest, UpdateTaxpayerDatabaseAsksThenReports)
{
    // Only A gets a TIN. It is void and still copied, while B and C are skipped for lacking a TIN,
    // which leaves the single row 123456789A.
    returns->First();
    returns->Edit();
    returns->FieldByName(QStringLiteral("TIN")).SetValue(QStringLiteral("123456789"));
    returns->Post();
    prompter.Answer(ui::Yes, QStringLiteral("Each recipient's record will be copied to the shared taxpayer database."))
        .Answer(ui::Ok, QStringLiteral("Update complete."));
    window->muMainToolsUpdateTaxpayerDatabaseClick();
    EXPECT_EQ(Column(QStringLiteral("SELECT TIN || Name1 FROM Recipient")), QStringList({"123456789A"}));
    // Both chained answers, the confirmation and the report, were used, and both texts matched.
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(FilterCommandsTest, AddressVerificationOpensTheLookupOfTheCurrentReturn)
{
    QStringList opened;
    // Records each address instead of opening a browser. TearDown puts back the default with
    // nullptr.
    WebPages::SetOpener([&opened](const QString& address) { opened << address; });
    returns->Last();
    returns->Edit();
    returns->FieldByName(QStringLiteral("Street")).SetValue(QStringLiteral("9 OAK AVE"));
    returns->FieldByName(QStringLiteral("Apartment")).SetValue(QStringLiteral("2B"));
    returns->FieldByName(QStringLiteral("Zip")).SetValue(QStringLiteral("60601"));
    // The edits on C are not posted. The lookup reads them from the current row, and the window
    // stays in edit state, so the command neither posts nor cancels.
    window->muMainToolsAddressVerificationClick();
    ASSERT_EQ(opened.size(), 1);
    // Street2 is empty, so the apartment 2B becomes address2. The empty city and state still go
    // out as empty pairs.
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("?&address2=2B&address1=9%20OAK%20AVE&city=&state=&zip=60601")))
        << opened[0].toStdString();
    EXPECT_EQ(returns->State(), db::dsEdit) << "nothing is changed";
}

}  // namespace

namespace {

// RunRowUpdate runs the step once per row with the busy flag up, and asks the check whether to
// cancel. A cancel undoes every row already posted. Either way it lowers the busy flag, frees the
// table's controls and returns to the row it started on.
TEST_F(FilterCommandsTest, ARowUpdateCancelledHalfwayKeepsNothingAndFreesTheWindow)
{
    returns->Last();  // the operator stands on C
    struct Case {
        int cancelAt;  // the row whose step sees Cancel; 0: never
        QStringList names;
    };
    const Case cases[] = {
        {2, {"A", "B", "C"}},
        {0, {"A!", "B!", "C!"}},
    };
    for (const Case& c : cases) {
        int rows = 0;
        bool busyMeanwhile = false;
        // With cancelAt 2 the check's second call answers true, and the posted renames are undone,
        // so the names stay A, B, C. With 0 the check never cancels and every row gains "!".
        const RowUpdate::Result result = window->RunRowUpdate(
            [&] {
                busyMeanwhile = window->BulkUpdateBusy;
                returns->Edit();
                returns->FieldByName(QStringLiteral("Name1")).SetAsString(returns->FieldByName("Name1").AsString() + "!");
                returns->Post();
                return true;
            },
            [&] { return ++rows == c.cancelAt; });
        EXPECT_EQ(result.cancelled, c.cancelAt != 0);
        EXPECT_TRUE(busyMeanwhile);
        EXPECT_EQ(Column(QStringLiteral("SELECT Name1 FROM T00AACME01 ORDER BY Counter")), c.names);
        EXPECT_FALSE(window->BulkUpdateBusy);
        EXPECT_FALSE(returns->ControlsDisabled());
        // "C!" also starts with C, so this check holds after both the undone run and the full run.
        EXPECT_TRUE(returns->FieldByName("Name1").AsString().startsWith('C')) << "back on the row it stood on";
    }
}

}  // namespace

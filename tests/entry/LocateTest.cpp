// The Locate dialog over a second cursor on the returns table, and the
// state box's rule for the combined federal/state filing box.
#include "entry/ServicesFixture.h"

#include "forms/shared/FormParts.h"
#include "framework/entry/ReturnLocate.h"

namespace services_test {
namespace {

// Three returns are added out of name order, CHARLIE first, so First lands on CHARLIE and each
// search must move off it.
class LocateTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        AddReturn(kClient, {{"Name1", QStringLiteral("CHARLIE")}, {"TIN", QStringLiteral("300000000")},
                            {"Account", QStringLiteral("ACC-3")}, {"Zip", QStringLiteral("30000")}});
        AddReturn(kClient, {{"Name1", QStringLiteral("ALPHA")}, {"TIN", QStringLiteral("100000000")},
                            {"Account", QStringLiteral("ACC-1")}, {"Zip", QStringLiteral("10000")}});
        AddReturn(kClient, {{"Name1", QStringLiteral("BRAVO")}, {"TIN", QStringLiteral("200000000")},
                            {"Account", QStringLiteral("ACC-2")}, {"Zip", QStringLiteral("20000")}});
        returns->Refresh();
        returns->First();
        // A second cursor on the same year database, handed to each Run. The tests expect it
        // closed after Run and read-only when the returns table is.
        shadowTable = std::make_unique<db::Table>(dm->ABSCYearDataBase);
        // The dialog takes its columns from the recipient frame at name width 22. The Edit
        // callback counts presses and sets EditAfterLocate, which the tests expect cleared once
        // Run returns.
        ReturnLocate::SetupDialog(dialog, FormParts::RecipientFrame(22).locate, [this] {
            ++edits;
            child->SetEditAfterLocate(true);
        });
    }

    void TearDown() override
    {
        // The dialog's search table is detached before the cursor is destroyed, so the dialog
        // never holds a pointer to a freed table.
        dialog.SetSearchTable(nullptr);
        shadowTable.reset();
        ServicesTest::TearDown();
    }

    // The next Locate: searches by the column titled so, types the text,
    // then presses the button (OK when none is given).
    void Search(const QString& title, const QString& text, std::function<QPushButton*(ui::SearchDialog*)> button = {})
    {
        // Queues one step for the dialog named LocateDialog. Before acting, it records the search
        // column the dialog opened with, the cursor's read-only state and whether the toolbar is
        // frozen, since these can be seen only while the dialog is open.
        runner.Then(QStringLiteral("LocateDialog"), [=, this](QDialog* d) {
            auto* dlg = static_cast<ui::SearchDialog*>(d);
            startedBy = dlg->SearchByBox()->currentText();
            shadowReadOnly = dlg->SearchTable()->ReadOnly();
            frozenWhileOpen = child->ToolbarFrozen;
            const auto& choices = dlg->SearchChoices();
            // Picks the choice whose title matches; the empty title the tests pass keeps the
            // column the dialog opened with.
            for (int i = 0; i < int(choices.size()); ++i)
                if (choices[size_t(i)].title == title)
                    dlg->SetSearchBy(i);
            dlg->Search(text);
            QTest::mouseClick(button ? button(dlg) : dlg->OkButton(), Qt::LeftButton);
            // The dialog's result becomes the step's result.
            return dlg->result();
        });
    }

    void Run() { ReturnLocate::Run(*child, *returns, *shadowTable, dialog); }

    QString Current() { return returns->FieldByName(QStringLiteral("Name1")).AsString(); }

    std::unique_ptr<db::Table> shadowTable;
    ui::SearchDialog dialog;
    QString startedBy;
    bool shadowReadOnly = false;
    bool frozenWhileOpen = false;
    int edits = 0;
};

// For each column the test checks the row found and the index name kept for the next Locate. It
// also checks that the toolbar was frozen only while the dialog was open, that the returns table
// is back in browse, and that the second cursor is closed.
TEST_F(LocateTest, FindsAReturnByEachIndexOfferedAndKeepsTheIndex)
{
    struct Case {
        const char* title;
        const char* index;
        const char* typed;
        const char* found;
    };
    const Case cases[] = {
        {"Recipient's Name", "IX_NAME1", "BRA", "BRAVO"}, {"Taxpayer ID", "IX_TIN", "3", "CHARLIE"},
        {"ID #", "IX_DEFAULT", "2", "ALPHA"},             {"Account", "IX_ACCOUNT", "ACC-2", "BRAVO"},
        {"Zip", "IX_ZIP", "1", "ALPHA"},
    };
    for (const Case& c : cases) {
        // Each search starts from CHARLIE, so a find shows the cursor moved. Typed text works as a
        // prefix: "BRA" finds BRAVO, and "1" on Zip finds ALPHA's 10000.
        returns->First();
        Search(QLatin1String(c.title), QLatin1String(c.typed));
        Run();
        EXPECT_EQ(Current(), QLatin1String(c.found)) << c.title;
        EXPECT_EQ(child->LocateIndexName, QLatin1String(c.index)) << c.title;
        EXPECT_TRUE(frozenWhileOpen);
        EXPECT_FALSE(child->ToolbarFrozen);
        EXPECT_EQ(returns->State(), db::dsBrowse);
        EXPECT_FALSE(shadowTable->Active());
    }
}

// The first Locate leaves IX_ACCOUNT on the window, so the second opens on Account with no title
// chosen and finds ACC-1.
TEST_F(LocateTest, TheNextLocateSearchesByTheColumnOfTheLast)
{
    Search(QStringLiteral("Account"), QStringLiteral("ACC-3"));
    Run();
    Search(QString(), QStringLiteral("ACC-1"));
    Run();
    EXPECT_EQ(startedBy, QStringLiteral("Account"));
    EXPECT_EQ(Current(), QStringLiteral("ALPHA"));

    // An index name that the table does not have (a stale setting) is not taken.
    child->SetLocateIndexName(QStringLiteral("IX_GONE"));
    Search(QString(), QStringLiteral("1"));
    Run();
    EXPECT_EQ(startedBy, QStringLiteral("ID #"));
    EXPECT_EQ(child->LocateIndexName, QStringLiteral("IX_DEFAULT"));
}

// User button 0 is Edit; it runs the callback once and leaves the found return in edit state.
TEST_F(LocateTest, EditOpensTheLocatedReturnForEditing)
{
    Search(QStringLiteral("Recipient's Name"), QStringLiteral("CH"), [](ui::SearchDialog* d) { return d->UserButton(0); });
    Run();
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(Current(), QStringLiteral("CHARLIE"));
    EXPECT_EQ(returns->State(), db::dsEdit);
    EXPECT_FALSE(child->EditAfterLocate);
    // Cancel ends that edit before the next Locate starts.
    returns->Cancel();

    // Cancel leaves the window where it was.
    returns->First();
    Search(QStringLiteral("Recipient's Name"), QStringLiteral("BRAVO"), [](ui::SearchDialog* d) { return d->CancelButton(); });
    Run();
    EXPECT_EQ(Current(), QStringLiteral("CHARLIE"));
}

// The step edits the dialog's own table directly, then cancels the dialog. The change still
// reaches the returns table, and BeforePost on the returns table never runs.
TEST_F(LocateTest, GridEditsGoStraightToTheTableWithoutTheWindowsRules)
{
    bool rulesRan = false;
    returns->BeforePost = [&](db::Table&) { rulesRan = true; };
    runner.Then(QStringLiteral("LocateDialog"), [](QDialog* d) {
        auto* dlg = static_cast<ui::SearchDialog*>(d);
        db::Table& grid = *dlg->SearchTable();
        EXPECT_TRUE(grid.Locate(QStringLiteral("Name1"), QStringLiteral("ALPHA")));
        grid.Edit();
        grid.FieldByName(QStringLiteral("Void")).SetAsBoolean(true);
        QTest::mouseClick(dlg->CancelButton(), Qt::LeftButton);
        return dlg->result();
    });
    Run();
    EXPECT_FALSE(rulesRan);
    // The client's table still holds exactly one ALPHA row after the grid edit.
    EXPECT_EQ(Count(QStringLiteral("SELECT \"Void\" FROM \"T00AACME01\" WHERE \"Name1\" = 'ALPHA'")), 1);
    ASSERT_TRUE(returns->Locate(QStringLiteral("Name1"), QStringLiteral("ALPHA")));
    EXPECT_TRUE(returns->FieldByName(QStringLiteral("Void")).AsBoolean());
}

TEST_F(LocateTest, TheSecondCursorIsReadOnlyWhenTheFormIs)
{
    // The returns table is closed, made read-only and reopened, and the dialog step then sees the
    // second cursor read-only too.
    returns->Close();
    returns->SetReadOnly(true);
    returns->Open();
    Search(QStringLiteral("Recipient's Name"), QStringLiteral("A"));
    Run();
    EXPECT_TRUE(shadowReadOnly);
    EXPECT_EQ(Current(), QStringLiteral("ALPHA"));
}

// Eleven columns in the frame's order. The name width follows the frame argument, 22 here and 25
// when built from RecipientFrame(25), and column 7, Void, is a check box.
TEST_F(LocateTest, TheDialogShowsTheColumnsOfTheForm)
{
    QStringList titles;
    for (const ui::GridColumn& column : dialog.Columns())
        titles << column.title;
    EXPECT_EQ(titles, (QStringList{"Recipient's Name", "Taxpayer ID", "ID #", "Account", "Zip", "Ext", "CFSP", "Void",
                                   "Efile", "1096", "Printed"}));
    EXPECT_EQ(dialog.Columns()[0].width, 22);
    EXPECT_EQ(ReturnLocate::Columns(FormParts::RecipientFrame(25).locate)[0].width, 25);
    EXPECT_TRUE(dialog.Columns()[7].checkBox);
    EXPECT_EQ(dialog.UserButton(0)->text(), QStringLiteral("&Edit"));
    EXPECT_EQ(dialog.UserButton(1)->text(), QStringLiteral("&Help"));
}

// Among these cases, only the flags false, true, false with a two-letter state give a value: AL
// yields AL, and NY yields empty text. A one-letter state, or any one of the three flags flipped,
// gives std::nullopt.
TEST_F(LocateTest, TheStateOfANewReturnFillsTheCombinedFilingBox)
{
    using ReturnLocate::CfspForState;
    EXPECT_EQ(CfspForState(QStringLiteral("AL"), false, true, false), std::optional<QString>(QStringLiteral("AL")));
    EXPECT_EQ(CfspForState(QStringLiteral("NY"), false, true, false), std::optional<QString>(QString()));
    EXPECT_EQ(CfspForState(QStringLiteral("N"), false, true, false), std::nullopt);
    EXPECT_EQ(CfspForState(QStringLiteral("AL"), true, true, false), std::nullopt);
    EXPECT_EQ(CfspForState(QStringLiteral("AL"), false, false, false), std::nullopt);
    EXPECT_EQ(CfspForState(QStringLiteral("AL"), false, true, true), std::nullopt);
}

}  // namespace
}  // namespace services_test

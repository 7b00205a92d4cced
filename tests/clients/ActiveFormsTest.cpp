// The Active Forms List of one client: the counts of both years, the client
// without returns, and why a form of a client that is not on line cannot be
// opened from it.
#include "clients/ActivityFixture.h"
#include "framework/clients/uActiveForms.h"
#include "shell/Main.h"
#include "controls/StatusPane.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTreeWidget>

using namespace activity_test;

namespace {

// Each test starts with one client, ACME, that has two 1099-MISC returns in last year's file and
// three 1099-INT returns in this year's file, so each year holds a form the other year lacks.
class ActiveFormsTest : public ActivityTest {
protected:
    void SetUp() override
    {
        ActivityTest::SetUp();
        AddClient(QStringLiteral("ACME"), QStringLiteral("Acme Widgets"));
        AddReturns(true, kMisc, QStringLiteral("ACME"), 2);
        AddReturns(false, kInt, QStringLiteral("ACME"), 3);
    }

    // "caption|this year|last year" of every list row.
    static QStringList Rows(const TfmActiveForms& form)
    {
        QStringList rows;
        // Each top-level row becomes "caption|this year|last year"; for example, the three
        // this-year 1099-INT returns give "1099-INT|3|N/A".
        for (int i = 0; i < form.ActivityList->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = form.ActivityList->topLevelItem(i);
            rows << item->text(0) + '|' + item->text(1) + '|' + item->text(2);
        }
        return rows;
    }

    static void Select(TfmActiveForms& form, const QString& caption)
    {
        const auto found = form.ActivityList->findItems(caption, Qt::MatchExactly);
        // A failed ASSERT here ends only this helper and not the calling test, so the test goes on
        // with the previous current item.
        ASSERT_EQ(found.size(), 1) << caption.toStdString();
        form.ActivityList->setCurrentItem(found.front());
    }

    std::unique_ptr<TfmActiveForms> Listed(const QString& active, const QString& listed = QStringLiteral("ACME"))
    {
        // The client name and the active client are set before ShowClientForms, because the first
        // message the list sends already carries the name.
        auto form = std::make_unique<TfmActiveForms>(*dm);
        form->SetClientName(QStringLiteral("Acme Widgets"));
        form->SetActiveClient(active);
        form->ShowClientForms(listed);
        return form;
    }
};

// A year without returns of a form shows N/A rather than 0, and the header puts this year before
// last year.
TEST_F(ActiveFormsTest, CountsOfBothYearsWithNAForNone)
{
    auto form = Listed(QStringLiteral("ACME"));
    const QTreeWidgetItem* header = form->ActivityList->headerItem();
    EXPECT_EQ(header->text(0) + '|' + header->text(1) + '|' + header->text(2), "TAX FORM|2014|2013");
    EXPECT_EQ(Rows(*form), (QStringList{"1099-MISC|N/A|2", "1099-INT|3|N/A"}));
    EXPECT_FALSE(form->NoActivity);
    EXPECT_EQ(form->gsClientID->Caption(), "ACME");
    EXPECT_EQ(form->gsClientName->Hint(), "Acme Widgets|");
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front(), std::make_pair(QStringLiteral("Preparing Active Forms for \"ACME\""),
                                               QStringLiteral("Acme Widgets")));

    form->show();
    EXPECT_EQ(messages.back(), std::make_pair(QStringLiteral("Active Forms for Client \"ACME\""),
                                              QStringLiteral("Total types of \"Tax Forms\" found = 2")));
    form->reject();
    // Closing the list sends an empty title and text, which clears the main message.
    EXPECT_EQ(messages.back(), std::make_pair(QString(), QString())) << "closing clears the message";
    EXPECT_TRUE(dm->ABSPYearDataBase.Connected());
    // Last year's database stays connected while the list lives and is closed only when the form
    // is destroyed.
    form.reset();
    EXPECT_FALSE(dm->ABSPYearDataBase.Connected()) << "the list gives last year's file back";
}

TEST_F(ActiveFormsTest, MissingPriorYearFileCountsNothing)
{
    // The only 1099-MISC returns were in last year's file, so without that file the row disappears
    // entirely, and no prompt reports the missing file.
    Main::PriorYearDatabase = dir.filePath(QStringLiteral("missing.db"));
    auto form = Listed(QStringLiteral("ACME"));
    EXPECT_EQ(Rows(*form), QStringList{"1099-INT|3|N/A"});
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ActiveFormsTest, ClientWithoutReturnsHasNoActivity)
{
    // Neither id has any returns table, so each gives the single "No activity" row with empty year
    // cells, and selecting that row leaves Select disabled.
    for (const char* id : {"EMPTY", "bad id"}) {
        auto form = Listed(QString(), QLatin1String(id));
        EXPECT_EQ(Rows(*form), QStringList{"No activity||"}) << id;
        EXPECT_TRUE(form->NoActivity);
        Select(*form, QStringLiteral("No activity"));
        EXPECT_FALSE(form->bSelectForm->isEnabled());
        EXPECT_EQ(form->SelectedRow, -1);
        EXPECT_TRUE(form->OpenError.isEmpty());
        form->show();
        EXPECT_EQ(messages.back().second, "No activity");
    }
}

TEST_F(ActiveFormsTest, OpenExplainsWhyTheFormCannotOpen)
{
    TqlMain main;
    const QString head = QStringLiteral("Unable to open tax form 1099-INT for client \"ACME\".\r\n");
    // The three messages differ by whether a client is on line and whether tax forms are open;
    // only the last case adds "close any open tax forms".
    const struct {
        const char* active;
        int entryWindows;
        QString error;
    } cases[] = {
        {"", 0,
         head + "To select \"ACME\", close the 'Active Forms List' window,\r\nthen click the 'Select' button"},
        {"OTHER", 0,
         head + "Client \"OTHER\" is currently active!\r\nTo release client \"OTHER\", close the 'Active Forms List' "
                "window,\r\n then click the 'Release' button"},
        {"OTHER", 2,
         head + "Client \"OTHER\" is currently active!\r\nTo release client \"OTHER\", close the 'Active Forms List' "
                "window,\r\nclose any open tax forms,  then click the 'Release' button"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.active);
        // Sub-windows are never removed, so the cases must run in rising order of entryWindows;
        // empty widgets are added until the main window reports the wanted count.
        while (main.EntryWindows().size() < c.entryWindows)
            main.MdiArea()->addSubWindow(new QWidget)->show();
        ASSERT_EQ(main.EntryWindows().size(), c.entryWindows);

        auto form = Listed(QLatin1String(c.active));
        EXPECT_EQ(form->gsClientID->Caption(), "ACME (NOT SELECTED)");
        // The client pane marks ACME as not selected whenever another client, or no client, is on
        // line.
        EXPECT_EQ(form->gsClientID->Glyph(), 47);
        Select(*form, QStringLiteral("1099-INT"));
        EXPECT_TRUE(form->bSelectForm->isEnabled());
        EXPECT_EQ(form->SelectedForm, "1099-INT");
        // The form is named, but SelectedRow stays -1 because the open would fail, and OpenError
        // holds the reason.
        EXPECT_EQ(form->SelectedRow, -1);
        EXPECT_EQ(form->OpenError, c.error);

        // The explanation is shown and the list stays open.
        form->show();
        // The answer is queued before the click so the scripted prompter can close the error box;
        // afterwards the dialog must still be visible with no chosen row.
        prompter.Answer(ui::Ok, c.error);
        form->bSelectForm->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->ChosenRow, -1);
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().kind, ui::PromptKind::Error);
    }
}

TEST_F(ActiveFormsTest, OpenChoosesTheFormOfTheClientOnLine)
{
    auto form = Listed(QStringLiteral("ACME"));
    Select(*form, QStringLiteral("1099-INT"));
    // 1099-INT is the second row, and it gives SelectedRow 2.
    EXPECT_EQ(form->SelectedRow, 2);
    EXPECT_EQ(form->bSelectForm->toolTip(), "Open tax form 1099-INT|");
    EXPECT_TRUE(form->OpenError.isEmpty());
    form->show();
    form->bSelectForm->click();
    // With its client on line the form opens without any prompt: the dialog is accepted and
    // reports the chosen row.
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(form->ChosenRow, 2);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ActiveFormsTest, ClientPaneTellsWhoIsOnLine)
{
    const struct {
        const char* active;
        const char* text;
    } cases[] = {
        {"", "Active Client = NO CLIENT ONLINE\r\n\r\n"},
        {"OTHER", "Active Client = OTHER\r\n\r\nYou can only open a form for the active client."},
    };
    for (const auto& c : cases) {
        auto form = Listed(QLatin1String(c.active));
        prompter.Answer(ui::Ok, QLatin1String(c.text));
        form->gsClientID->OnClick();
        ASSERT_FALSE(prompter.shown.empty());
        EXPECT_EQ(prompter.shown.back().text, c.text);
        EXPECT_EQ(prompter.shown.back().caption, "Client ACME is currently OFFLINE");
        EXPECT_TRUE(prompter.shown.back().topMost);
    }
    // The prompt count is taken here so that a click on the pane for the on-line client can be
    // shown to add no prompt.
    const size_t shown = prompter.shown.size();
    Listed(QStringLiteral("ACME"))->gsClientID->OnClick();
    EXPECT_EQ(prompter.shown.size(), shown) << "a click on the client on line does nothing";
}

}  // namespace

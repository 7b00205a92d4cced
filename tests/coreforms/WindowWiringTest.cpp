// The real windows' handlers that follow the returns table: the form lock
// taken as the table opens, the lock button, the notes picture, the
// corrections locator and the navigation buttons after Locate.
#include "framework/entry/ReturnLocate.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

#include "coreforms/CoreFormsFixture.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace coreforms_test;

// Fixture that adds two helpers for the fixture client's row in dm->Client, so each test can set a
// client column and read it back after the window has written to it.
class WindowWiring : public CoreFormsTest {
protected:
    // Finds the client by Id, then edits, sets and posts one column. The ASSERT on Locate ends
    // only this helper, so an Id that is not found leaves the column unchanged.
    void SetClient(const char* column, const QVariant& value)
    {
        ASSERT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        dm->Client.Edit();
        dm->Client.FieldByName(QLatin1String(column)).SetValue(value);
        dm->Client.Post();
    }
    // Uses EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function that
    // returns a value. The text comes from whichever Client row is current after Locate.
    QString ClientText(const char* column)
    {
        EXPECT_TRUE(dm->Client.Locate(QStringLiteral("Id"), kClient));
        return dm->Client.FieldByName(QLatin1String(column)).AsString();
    }
};

TEST_F(WindowWiring, ALockedFormOpensReadOnlyAndTheLockButtonSwitchesIt)
{
    for (const Form& form : Forms()) {
        SCOPED_TRACE(form.name);
        // The form's own position in the 32-character LockedForms string, where '1' means locked.
        const int row = form.desc().row;
        // Locked at the form's own place only: another form's lock does not count.
        QString locks(32, QLatin1Char('0'));
        // Marks only the neighbouring position, wrapping at 32. For example, row 5 sets position 6
        // and row 31 sets position 0, and the window must still open editable.
        locks[(row + 1) % 32] = QLatin1Char('1');
        SetClient("LockedForms", locks);
        {
            // Scoped so this window is destroyed before the next one is created over the same
            // table.
            std::unique_ptr<TEntryWindow> window(form.create());
            EXPECT_FALSE(window->txForm().ReadOnly());
        }
        // Keeps the neighbour's '1' as well, so the only change from the previous window is the
        // form's own position.
        locks[row] = QLatin1Char('1');
        SetClient("LockedForms", locks);
        std::unique_ptr<TEntryWindow> window(form.create());
        EXPECT_TRUE(window->txForm().ReadOnly());
        EXPECT_EQ(window->sbLock->toolTip(), QStringLiteral("File is locked~(click to unlock)|"));

        // The client has no master password, so nothing is asked.
        window->sbLock->click();
        // The click unlocks the table and also writes '0' back into the client's LockedForms,
        // which ClientText reads from the posted row.
        EXPECT_FALSE(window->txForm().ReadOnly());
        EXPECT_EQ(ClientText("LockedForms").at(row), QLatin1Char('0'));
        EXPECT_EQ(window->sbLock->toolTip(), QStringLiteral("File is unlocked~(click to lock)|"));
        window->sbLock->click();
        EXPECT_TRUE(window->txForm().ReadOnly());
        EXPECT_EQ(ClientText("LockedForms").at(row), QLatin1Char('1'));
        // Clears LockedForms so that each form starts its own case from the client's posted state.
        SetClient("LockedForms", QString());
    }
}

TEST_F(WindowWiring, TheLockOfAClientWithoutItsRowIsNoReasonToStop)
{
    // A window opened for a client Id that has no row: no error box, no lock.
    Main::ClientOnLine = QStringLiteral("NOSUCH");
    // The MISC form table must exist for that client Id before the window can open over it.
    ASSERT_TRUE(dm->EnsureFormTable(QStringLiteral("T00A"), Main::ClientOnLine));
    // Records every prompt the window raises while it is being constructed; the test requires that
    // none are shown.
    ui::ScriptedPrompter prompter;
    std::unique_ptr<TEntryWindow> window(new TqlMISC);
    EXPECT_FALSE(window->txForm().ReadOnly());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(WindowWiring, TheNotesButtonShowsWhetherTheReturnHasNotes)
{
    std::unique_ptr<TEntryWindow> window(new TqlINT);
    db::Table& returns = window->txForm();
    AppendReturn(returns, {{"Name1", "WITHOUT"}});
    AppendReturn(returns, {{"Name1", "WITH"}, {"Notes", "called on 3/2"}});
    AppendReturn(returns, {{"Name1", "BLANKS"}, {"Notes", "   "}});
    const struct {
        const char* name;
        bool hasNotes;
    } cases[] = {{"WITH", true}, {"WITHOUT", false}, {"WITH", true}, {"BLANKS", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(returns.Locate(QStringLiteral("Name1"), QString::fromLatin1(c.name)));
        EXPECT_EQ(window->sbNotes->property("hasNotes").toBool(), c.hasNotes);
    }
}

TEST_F(WindowWiring, TheCorrectionsLocatorShowsWhileACorrectionIsAdded)
{
    const struct {
        bool corrections;
        const char* source;
        bool shown;
    } cases[] = {{true, "SRC01", true}, {true, "", false}, {false, "SRC01", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.source) + (c.corrections ? " corrections" : " plain"));
        SetClient("CorrectedReturns", c.corrections);
        SetClient("SourceId", QString::fromLatin1(c.source));
        std::unique_ptr<TEntryWindow> window(new TqlMISC);
        ASSERT_NE(window->Locator, nullptr);
        // isVisibleTo checks visibility relative to the window, which is never shown in this test.
        EXPECT_FALSE(window->Locator->isVisibleTo(window.get()));
        window->txForm().Append();
        EXPECT_EQ(window->Locator->isVisibleTo(window.get()), c.shown);
        // Cancelling the append must hide the locator again, whatever the case.
        window->txForm().Cancel();
        EXPECT_FALSE(window->Locator->isVisibleTo(window.get()));
    }
}

TEST_F(WindowWiring, WhatsThisNamesTheTopicOfThePressedControl)
{
    std::unique_ptr<TEntryWindow> window(new TqlDIVI);
    AppendReturn(window->txForm(), {{"Name1", "SHOWN"}});  // an empty table greets the operator first
    // The window is shown and made active so that a mouse press can move the application focus to
    // a control.
    window->show();
    QApplication::setActiveWindow(window.get());
    auto* menu = window->findChild<QMenu*>(QStringLiteral("popupHelp"));
    ASSERT_NE(menu, nullptr);
    QAction* whatsThis = menu->findChild<QAction*>(QStringLiteral("popupHelpWhatsThis"));
    ASSERT_NE(whatsThis, nullptr);
    // Pressing with any button gives the control the focus (the middle one
    // neither ticks a box nor asks about tab stops).
    for (const char* name : {"chSecondTINNotice", "chForeign", "edDP"}) {
        SCOPED_TRACE(name);
        QWidget* control = window->Control(QLatin1String(name));
        ASSERT_NE(control, nullptr);
        // The control must use a custom context menu, and it must carry a non-zero helpContext,
        // which becomes the topic number in the expected message.
        ASSERT_EQ(control->contextMenuPolicy(), Qt::CustomContextMenu);
        const int topic = control->property("helpContext").toInt();
        ASSERT_NE(topic, 0);
        QTest::mousePress(control, Qt::MiddleButton, {}, QPoint(2, 2));
        QTest::mouseRelease(control, Qt::MiddleButton, {}, QPoint(2, 2));
        EXPECT_EQ(QApplication::focusWidget(), control);
        ui::ScriptedPrompter prompter;
        // A fresh prompter for each control expects exactly this message and answers Ok.
        // AllAnswered fails if the message was not shown, and unexpected fails if any other
        // message was shown.
        prompter.Answer(ui::Ok, QStringLiteral("Help topic %1 is not available on this system.").arg(topic));
        whatsThis->trigger();
        EXPECT_TRUE(prompter.AllAnswered());
        EXPECT_TRUE(prompter.unexpected.empty());
    }
}

}  // namespace

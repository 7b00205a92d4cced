// Opening entry windows from the Forms menus: the items, the opener rule
// (client on line, client row, tables, form passwords, five windows, one
// window per form type) and where a new window appears.
#include "foundation/PasswordHash.h"
#include "shell/EntryWindowsFixture.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using namespace shell_test;

namespace {

// Adds lookups of each form's item in the two Forms menus; both helpers take a row of
// Main::FormTypes, so the same row reaches the same form in either menu.
class MainForms : public EntryWindowsTest {
protected:
    // The item of the row in one of the two menus, found by its name.
    QAction* ItemOf(const QMenu* menu, int row) const
    {
        // The item's object name is the menu's name followed by the form title with its hyphens
        // removed, so row 0's "1099-MISC" in the main menu becomes "muMainForms1099MISC".
        // findChild gives null when no item has that name, so a title that no longer matches its
        // item breaks every lookup for that row.
        return main->findChild<QAction*>(menu->objectName() +
                                         QString::fromLatin1(Main::FormTypes[row].Title).remove(QLatin1Char('-')));
    }
    QAction* MenuItem(int row) const { return ItemOf(main->muMainForms, row); }
    QAction* PopupItem(int row) const { return ItemOf(main->popupForms, row); }
};

TEST_F(MainForms, BothMenusListTheTwentyNineFormsInTableOrder)
{
    QStringList captions;
    QStringList names;
    // Captions and names are collected in menu order, so index i of each list is row i of
    // Main::FormTypes.
    for (QAction* item : main->muMainForms->actions()) {
        captions << item->text();
        names << item->objectName();
    }
    // Exactly 29 items means the main Forms menu holds only form items, with no separators or
    // other commands among them.
    ASSERT_EQ(captions.size(), 29);
    for (int row = 0; row < 29; ++row)
        EXPECT_EQ(captions[row], QString::fromLatin1(Main::FormTypes[row].Title)) << row;
    // These names check the stripped hyphens across the table, from the first row to the last
    // (W-2C gives W2C, W-2G gives W2G).
    for (const char* name : {"muMainForms1099MISC", "muMainFormsW2C", "muMainForms1099H", "muMainFormsW2G"})
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;

    const QList<QAction*> popup = main->popupForms->actions();
    // 31 is the Active Forms item, one separator and the 29 form items, so popup[2] holds row 0
    // and popup[30] holds row 28.
    ASSERT_EQ(popup.size(), 31);
    // Client management's list of the client's active forms leads the pop-up.
    EXPECT_EQ(popup[0]->text(), QStringLiteral("Active Forms..."));
    // Disabled here because no client management has been set yet.
    EXPECT_FALSE(popup[0]->isEnabled());
    EXPECT_TRUE(popup[1]->isSeparator());
    EXPECT_EQ(popup[2]->objectName(), QStringLiteral("popupForms1099MISC"));
    EXPECT_EQ(popup[30]->objectName(), QStringLiteral("popupFormsW2G"));
    EXPECT_EQ(popup[30]->text(), QStringLiteral("W-2G"));

    // With client management there, the item runs its Active Forms command.
    FakeClientManagement clients;
    Main::ClientManagement = &clients;
    // Runs the pop-up's refresh without showing it; this is what enables the Active Forms item
    // once client management exists.
    main->popupFormsPopup();
    ASSERT_TRUE(popup[0]->isEnabled());
    popup[0]->trigger();
    EXPECT_EQ(clients.activeFormsRuns, 1);
    // The global must be cleared before the stack object goes out of scope, or later code would
    // reach a destroyed object.
    Main::ClientManagement = nullptr;
}

TEST_F(MainForms, NothingOpensWithoutClientOnLineOrFor1099H)
{
    SetPassword(QStringLiteral("PasswordA"), QStringLiteral("secret"));
    Main::ClientOnLine.clear();
    // With no client on line, Open reports success although nothing opens: it is a quiet no-op, so
    // no window, no output prefix and no message.
    EXPECT_TRUE(Open(0));
    EXPECT_TRUE(main->EntryWindows().isEmpty());
    EXPECT_TRUE(Main::OutputPrefix.isEmpty());

    Main::ClientOnLine = kClient;
    // The 1099-H row also returns true without a window, a client table or any message, even with
    // a client on line.
    EXPECT_TRUE(Open(kRow1099H));
    EXPECT_TRUE(main->EntryWindows().isEmpty());
    EXPECT_FALSE(dm->ABSCYearDataBase.TableExists(QStringLiteral("T00JACME01")));
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(MainForms, MissingClientRowIsReportedAndNothingOpens)
{
    Main::ClientOnLine = QStringLiteral("GHOST");
    // One OK is scripted for the single error message that follows.
    prompter.Answer(ui::Ok);
    // Unlike the no-client case, an unknown client makes Open return false after the message.
    EXPECT_FALSE(Open(0));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Unexpected error locating client GHOST\r\nPlease try again."));
    EXPECT_TRUE(main->EntryWindows().isEmpty());
    // Reporting the missing client comes before any table is made, so the failed open leaves no
    // client table behind.
    EXPECT_FALSE(dm->ABSCYearDataBase.TableExists(QStringLiteral("T00AGHOST")));
}

TEST_F(MainForms, OpenedWindowIsTaggedCentredAndItsTablesExist)
{
    FakeClientManagement clients;
    // The client-management window is shown first so the test can check that opening a form hides
    // it.
    clients.window.show();
    Main::ClientManagement = &clients;

    ASSERT_TRUE(Open(2));
    QWidget* window = main->FormWindow(2);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(dynamic_cast<TestFormWindow*>(window), nullptr);
    // The window's Tag property carries its row in Main::FormTypes.
    EXPECT_EQ(window->property("Tag").toInt(), 2);
    EXPECT_EQ(main->EntryWindows(), QList<QWidget*>{window});
    // The output prefix is set from the client on line when the form opens.
    EXPECT_EQ(Main::OutputPrefix, QStringLiteral("RE2014_ACME01_"));
    // Opening makes two tables for row 2: a shared one and the client's own one.
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(QStringLiteral("T006")));
    EXPECT_TRUE(dm->ABSCYearDataBase.TableExists(QStringLiteral("T006ACME01")));
    EXPECT_FALSE(clients.window.isVisible());
    // The busy cursor set while opening must be restored afterwards.
    EXPECT_FALSE(QApplication::overrideCursor());

    const QMdiSubWindow* frame = FrameOf(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    // Centring is measured against the MDI area's viewport, not the main window.
    const QSize area = main->MdiArea()->viewport()->size();
    // These asserts make sure the frame fits, because a frame wider than the viewport is placed
    // differently (next test).
    ASSERT_LT(frame->width(), area.width());
    ASSERT_LT(frame->height(), area.height());
    // Integer centring: with a viewport 800 wide and a frame 300 wide, x = (800 - 300) / 2 = 250.
    EXPECT_EQ(frame->x(), (area.width() - frame->width()) / 2);
    EXPECT_EQ(frame->y(), (area.height() - frame->height()) / 2);
}

TEST_F(MainForms, WindowLargerThanTheFrameStartsAtTheCorner)
{
    auto* wide = new QWidget;
    // 200 pixels wider than the viewport, so centring would give a negative x (viewport 800 and a
    // frame of at least 1000 give -100); x is held at 0 instead, while y is still centred.
    wide->resize(main->MdiArea()->viewport()->width() + 200, 100);
    main->ShowChild(wide);
    const QMdiSubWindow* frame = FrameOf(wide);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->x(), 0);
    EXPECT_EQ(frame->y(), (main->MdiArea()->viewport()->height() - frame->height()) / 2);
}

TEST_F(MainForms, FormPasswordIsComparedExactly)
{
    struct Case {
        const char* stored;
        const char* typed;
        bool opens;
        bool digest = false;   // stored as the editor stores it today, else as older files hold it
    };
    // Surrounding blanks are trimmed from both the stored and the typed text, but letter case is
    // kept. The digest rows store PasswordHash::Make of the text, and the comparison must still
    // succeed after trimming.
    const Case cases[] = {
        {"Secret", "Secret", true},
        {"Secret   ", "Secret", true},  // blanks around either side do not count
        {"Secret", "secret", false},     // letter case does
        {"Secret", "Secret2", false},
        {"Secret", "Secret ", true, true},
        {"Secret", "secret", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString stored = QString::fromLatin1(c.stored);
        // The same key is overwritten in every case, so each case sees only its own password.
        SetPassword(QStringLiteral("PasswordA"), c.digest ? PasswordHash::Make(stored) : stored);
        AnswerPassword(QString::fromLatin1(c.typed));
        // A refused password shows "Access denied!", which needs a scripted OK.
        if (!c.opens)
            prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
        EXPECT_EQ(Open(0), c.opens);
        EXPECT_EQ(main->FormWindow(0) != nullptr, c.opens);
        // The prompt is titled "Client <code>: <form title>" whether it is accepted or refused.
        EXPECT_EQ(promptTitles.back(), QStringLiteral("Client ACME01: 1099-MISC"));
        // The window is closed so that the next case opens the form anew and is asked again.
        delete FrameOf(main->FormWindow(0));
        main->UpdateCommandStates();  // no window open: the accepted passwords are forgotten
    }
    // Every scripted answer and message must have been used.
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(MainForms, CancelledPromptOpensNothingAndSaysNothing)
{
    SetPassword(QStringLiteral("PasswordA"), QStringLiteral("Secret"));
    // false cancels the prompt, so the typed text is never compared.
    AnswerPassword(QStringLiteral("Sec"), false);
    EXPECT_FALSE(Open(0));
    EXPECT_EQ(main->FormWindow(0), nullptr);
    // A cancel shows no "Access denied!" message.
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(MainForms, DatabasePasswordOpensNoForm)
{
    // A form that shares the database's fixed password is asked like any other.
    const QString fixed = QLDMod::CurrentYearPassword();
    // A blank fixed password would not test the sharing, because blanks are trimmed.
    ASSERT_FALSE(fixed.trimmed().isEmpty());
    SetPassword(QStringLiteral("PasswordA"), fixed);
    // With no window open, this forgets the accepted passwords, so the prompt below is certain to
    // appear.
    main->UpdateCommandStates();
    AnswerPassword(fixed);
    EXPECT_TRUE(Open(0));
    // Exactly one prompt: matching the database's password does not skip the question.
    EXPECT_EQ(promptTitles.size(), 1u);
}

TEST_F(MainForms, SecondOpenBringsTheFirstForwardWithoutAsking)
{
    SetPassword(QStringLiteral("PasswordA"), QStringLiteral("Secret"));
    AnswerPassword(QStringLiteral("Secret"));
    ASSERT_TRUE(Open(0));
    QWidget* first = main->FormWindow(0);
    ASSERT_TRUE(Open(1));
    // Opening row 1, which has no password, makes it active, so the later check shows that the
    // second Open(0) activates the first window.
    ASSERT_NE(main->MdiArea()->activeSubWindow(), FrameOf(first));

    EXPECT_TRUE(Open(0));  // no prompt is scripted: a second one would fail the test
    EXPECT_EQ(main->FormWindow(0), first);
    // Still two windows: an open form type is brought forward, not opened twice.
    EXPECT_EQ(main->EntryWindows().size(), 2);
    EXPECT_EQ(main->MdiArea()->activeSubWindow(), FrameOf(first));
    EXPECT_EQ(promptTitles.size(), 1u);
}

TEST_F(MainForms, AcceptedPasswordOpensOnlyItsOwnForm)
{
    SetPassword(QStringLiteral("PasswordA"), QStringLiteral("Shared"));
    // Both forms have the same text, so two answers are scripted.
    SetPassword(QStringLiteral("Password1"), QStringLiteral("Shared"));
    AnswerPassword(QStringLiteral("Shared"));
    AnswerPassword(QStringLiteral("Shared"));
    ASSERT_TRUE(Open(0));
    ASSERT_TRUE(Open(1));
    // Both forms are asked: accepting one form's password does not open another form with the same
    // text.
    EXPECT_EQ(promptTitles,
              (std::vector<QString>{QStringLiteral("Client ACME01: 1099-MISC"), QStringLiteral("Client ACME01: 1099-DIV")}));

    // Closed and opened again while another window stays open: not asked again.
    delete FrameOf(main->FormWindow(0));
    // Row 1 stays open, so this update keeps the accepted passwords.
    main->UpdateCommandStates();
    EXPECT_TRUE(Open(0));
    // No third prompt: row 0's accepted password is remembered.
    EXPECT_EQ(promptTitles.size(), 2u);
}

TEST_F(MainForms, W2cAsksItsOwnPasswordAndThenTheW2One)
{
    // Only the W-2C password is set, so the first open asks only for that one; an unset W-2
    // password is not asked.
    SetPassword(QStringLiteral("PasswordW2C"), QStringLiteral("corr"));
    AnswerPassword(QStringLiteral("corr"));
    ASSERT_TRUE(Open(kRowW2C));
    EXPECT_EQ(promptTitles, std::vector<QString>{QStringLiteral("Client ACME01: W-2C")});
    delete FrameOf(main->FormWindow(kRowW2C));
    main->UpdateCommandStates();

    // The title record is cleared so the second open is compared on its own.
    promptTitles.clear();
    SetPassword(QStringLiteral("PasswordW2"), QStringLiteral("wage"));
    // The answers are used in order: the W-2C password first, then the W-2 one.
    AnswerPassword(QStringLiteral("corr"));
    AnswerPassword(QStringLiteral("wage"));
    ASSERT_TRUE(Open(kRowW2C));
    EXPECT_EQ(promptTitles,
              (std::vector<QString>{QStringLiteral("Client ACME01: W-2C"), QStringLiteral("Client ACME01: W-2")}));
    // Passing the W-2 password opens no W-2 window, only the W-2C one.
    EXPECT_EQ(main->FormWindow(kRowW2), nullptr);
    EXPECT_NE(main->FormWindow(kRowW2C), nullptr);
}

TEST_F(MainForms, MenusAllowFiveWindowsAndOnlyRegisteredForms)
{
    for (QMenu* menu : {main->muMainForms, main->popupForms}) {
        SCOPED_TRACE(menu->objectName().toStdString());
        // Emitting the signal runs each menu's refresh without showing it.
        QMetaObject::invokeMethod(menu, "aboutToShow");
        EXPECT_TRUE(ItemOf(menu, 0)->isEnabled());
        EXPECT_FALSE(ItemOf(menu, 0)->isChecked());
        // An unregistered form and 1099-H stay disabled even with no window open.
        EXPECT_FALSE(ItemOf(menu, kUnregisteredRow)->isEnabled());
        EXPECT_FALSE(ItemOf(menu, kRow1099H)->isEnabled());
    }

    // Five windows is the limit, so every other item must then be disabled.
    for (int row = 0; row < 5; ++row)
        ASSERT_TRUE(Open(row)) << row;
    // Each call refreshes one menu: this one the main menu, the next one the pop-up.
    main->muMainFormsClick();
    main->popupFormsPopup();
    // Rows 0-4 are open, so their items are checked and stay enabled to bring the window forward.
    // Rows 5 and 6 are disabled because the limit is reached.
    for (int row = 0; row < 7; ++row) {
        SCOPED_TRACE(row);
        const bool open = row < 5;
        for (QAction* item : {MenuItem(row), PopupItem(row)}) {
            EXPECT_EQ(item->isEnabled(), open);
            EXPECT_EQ(item->isChecked(), open);
        }
    }
    // The limit applies to every unopened row, W-2 included.
    EXPECT_FALSE(MenuItem(kRowW2)->isEnabled());

    // Closing one makes room for another.
    delete FrameOf(main->FormWindow(4));
    main->popupFormsPopup();
    EXPECT_TRUE(PopupItem(5)->isEnabled());
    EXPECT_FALSE(PopupItem(5)->isChecked());
    // Row 4's check mark goes away with its window.
    EXPECT_FALSE(PopupItem(4)->isChecked());
}

TEST_F(MainForms, MenuItemsOpenTheirForm)
{
    // Neither row has a password set, so triggering the item opens the form with no prompt.
    PopupItem(5)->trigger();
    EXPECT_NE(main->FormWindow(5), nullptr);
    MenuItem(kRowW2)->trigger();
    EXPECT_NE(main->FormWindow(kRowW2), nullptr);

    // A refused password ends quietly inside the menu's handler.
    SetPassword(QStringLiteral("PasswordA"), QStringLiteral("Secret"));
    AnswerPassword(QStringLiteral("wrong"));
    prompter.Answer(ui::Ok, QStringLiteral("Access denied!"));
    // The trigger returns normally after the refusal; the scripted "Access denied!" answer is used
    // up and no window opens.
    MenuItem(0)->trigger();
    EXPECT_EQ(main->FormWindow(0), nullptr);
}

TEST_F(MainForms, FormsButtonPopsUpTheMenuBesideIt)
{
    QToolButton* button = main->Button(QStringLiteral("sbForms"));
    // The click pops up the Forms menu at the button's screen position shifted 5 pixels left.
    main->sbFormsClick();
    ASSERT_TRUE(main->popupForms->isVisible());
    EXPECT_EQ(main->popupForms->pos(), button->mapToGlobal(QPoint(-5, 0)));
    EXPECT_FALSE(PopupItem(kUnregisteredRow)->isEnabled()) << "refreshed as it shows";
    main->popupForms->hide();

    Main::ClientOnLine.clear();
    // With no client on line and the button disabled, the click shows nothing.
    button->setEnabled(false);
    main->sbFormsClick();
    EXPECT_FALSE(main->popupForms->isVisible());
}

TEST_F(MainForms, RecordButtonsRunTheBoundHandler)
{
    int runs = 0;
    QToolButton* button = main->Button(QStringLiteral("sbNext"));
    // Binding a handler to the record button's name makes the button's click run it; nullptr
    // unbinds it (checked below).
    main->BindRecordButton(QStringLiteral("sbNext"), [&runs] { ++runs; });
    EXPECT_TRUE(main->RecordButtonBound(QStringLiteral("sbNext")));
    button->setEnabled(true);
    button->click();
    EXPECT_EQ(runs, 1);
    main->BindRecordButton(QStringLiteral("sbNext"), nullptr);
    EXPECT_FALSE(main->RecordButtonBound(QStringLiteral("sbNext")));
    // After unbinding, the click runs nothing, so the count stays 1.
    button->click();
    EXPECT_EQ(runs, 1);
}

}  // namespace

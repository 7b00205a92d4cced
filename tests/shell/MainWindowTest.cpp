/*
 * Tests for the main window outside its timer. They cover opening and closing with the global
 * qlMain pointer, and keeping its place across starts and hide/show under a window manager that
 * places unplaced windows. They also check posted settings notifications, status-pane hints and
 * the clock, exit and close with entry windows, the Window menu, hint balloons and starting a
 * calculator. MainLayoutTest installs fixed services, a temporary settings file and a fake client
 * management before creating the window, and its TearDown destroys the window before removing
 * them.
 */
#include "shell/Main.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest/QTest>
#include <csignal>

#include "controls/Balloon.h"
#include "controls/Drawing.h"
#include "platform/settings/Registry.h"
#include "platform/sys/Services.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/ClientManagementLink.h"
#include "foundation/MainSettings.h"
#include "controls/StatusPane.h"
#include <gtest/gtest.h>

// Closing goes through the exit confirmation, answered Yes. With WA_DeleteOnClose the deletion is
// deferred, so qlMain is null only after the posted DeferredDelete events are sent.
TEST(MainWindow, OpensTitledAndClosesCleanly)
{
    auto* w = new TqlMain;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("QUILLANT - Zuz Uzad Uvirodiduzi for 2014"));
    EXPECT_EQ(qlMain, w);
    EXPECT_NE(w->findChild<QMdiArea*>(QStringLiteral("MDIClient")), nullptr);
    ui::ScriptedModalRunner confirm;
    confirm.Then(QStringLiteral("fmOkayToExit"), [](QDialog*) { return int(ui::Yes); });
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(confirm.AllRun());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(qlMain, nullptr);
}

namespace {

// A window manager that places every window it maps which asked for no place
// of its own, each one 30 pixels further down and right than the one before
// (twm's way). The place is its choice, not the program's, so a window it
// placed still asks for none at its next mapping.
class PlacingWindowManager : public QObject {
public:
    // The filter sees the window's events before the window does, including the Show event that
    // triggers placement.
    void Manage(QWidget* window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && event->type() == QEvent::Show && !window->testAttribute(Qt::WA_Moved)) {
            // Each placement moves the next point 30 pixels on, so the first placed window lands
            // at (50,50) and the next at (80,80).
            next_ += QPoint(30, 30);
            window->move(next_);
            // WA_Moved is cleared again after the move, so the same window is placed afresh at its
            // next show.
            window->setAttribute(Qt::WA_Moved, false);
        }
        // The event is passed on unchanged, so the window still handles its own Show.
        return QObject::eventFilter(watched, event);
    }

private:
    QPoint next_{20, 20};
};

}  // namespace

// Each start creates a new window that the manager would place 30 pixels further than the last, so
// equal positions show the window sets its own place. Hiding and showing twice per start, as the
// backup window does, must not move it either.
TEST(MainWindow, KeepsItsPlaceAtEachStartAndAfterTheBackupWindow)
{
    PlacingWindowManager wm;
    QPoint firstStart;
    for (int start = 0; start < 2; ++start) {
        TqlMain w;
        wm.Manage(&w);
        w.show();
        // Events are processed so the Show, the manager's move and anything the window does in
        // reply have all run before pos() is read.
        QCoreApplication::processEvents();
        if (start == 0)
            firstStart = w.pos();
        EXPECT_EQ(w.pos(), firstStart) << "start " << start + 1;
        // The backup window hides the main window and gives it back.
        for (int backup = 0; backup < 2; ++backup) {
            w.HideWindow();
            QCoreApplication::processEvents();
            w.ShowWindow();
            QCoreApplication::processEvents();
            EXPECT_EQ(w.pos(), firstStart) << "start " << start + 1 << ", backup " << backup + 1;
        }
    }
}

namespace {

// An entry window stand-in that counts the settings notifications it gets.
class NotifiedChild : public QWidget {
public:
    int notifications = 0;

protected:
    bool event(QEvent* e) override
    {
        // Only the settings-changed event type is counted; every event still goes on to
        // QWidget::event.
        if (e->type() == kSettingsChangedEvent)
            ++notifications;
        return QWidget::event(e);
    }
};

}  // namespace

TEST(MainWindow, EverySettingsWriteNotifiesTheActiveEntryWindow)
{
    // A temporary settings file keeps the writes out of the user's own. The inner scope destroys
    // the window before the file is unset.
    QTemporaryDir dir;
    settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
    {
        TqlMain w;
        w.show();
        auto* mdi = w.findChild<QMdiArea*>(QStringLiteral("MDIClient"));
        auto* child = new NotifiedChild;
        // A Tag property like the one real entry windows carry.
        child->setProperty("Tag", 7);
        mdi->setActiveSubWindow(mdi->addSubWindow(child));
        child->show();

        w.WriteSettings(QStringLiteral("Desktop"));
        w.ReadSettings();
        EXPECT_EQ(child->notifications, 0);  // posted, not sent
        // One write and one read each post one notification, so sending the child's posted events
        // delivers exactly two.
        QCoreApplication::sendPostedEvents(child);
        EXPECT_EQ(child->notifications, 2);
    }
    settings::UseUserRegistryFile(QString());
}

namespace {

// Client management as the main window sees it: a window, shown or not.
class FakeClientManagement : public TClientManagementLink {
public:
    // The window the main window shows and hides. Tests read its visibility to see what the main
    // window did with client management.
    QWidget window;
    QWidget* Window() override { return &window; }
    void ReleaseActiveClient() override {}
    void SetTerminating() override {}
    void UpdateTaskActions() override {}
    void SetReleaseState(bool, const QString&) override {}
    void CloseClientTable() override {}
    void OpenClientTable() override {}
    bool SelectClient(const QString&) override { return true; }
    void RefreshClients() override {}
    // Counts calls to ActiveForms; every other override is a no-op or returns a fixed value.
    void ActiveForms() override { ++activeFormsRuns; }
    int activeFormsRuns = 0;
    Main::WindowsState::ClientManagement SavedState() override { return {}; }
};

// An entry window stand-in that may refuse to close.
class LayoutEntryWindow : public QWidget {
public:
    bool refuse = false;

protected:
    // Ignoring the close event keeps this window open and, as OneFormRefusingKeepsEveryWindowOpen
    // checks, the main window too.
    void closeEvent(QCloseEvent* e) override
    {
        if (refuse)
            e->ignore();
        else
            e->accept();
    }
};

// A main window with a fixed clock and user, scripted boxes and its own
// settings file; entry windows are added as the form openers add them.
class MainLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Services, settings file, client and client management are all set before the window is
        // created, so it sees them from construction on.
        sys::Install(&services);
        settings::UseUserRegistryFile(dir.filePath(QStringLiteral("registry.ini")));
        Main::ClientOnLine.clear();
        Main::ClientManagement = &clients;
        w = std::make_unique<TqlMain>();
        w->show();
    }
    void TearDown() override
    {
        // The window goes first, so its destruction still finds the services and client management
        // it was created with.
        w.reset();
        Main::ClientManagement = nullptr;
        Main::ClientOnLine.clear();
        settings::UseUserRegistryFile(QString());
        sys::Install(nullptr);
    }

    // Adds a child as the form openers do: wrapped in a 300 by 200 sub-window, tagged and made
    // active. The newest window is therefore the active one.
    LayoutEntryWindow* AddEntryWindow(const QString& title, int tag)
    {
        auto* child = new LayoutEntryWindow;
        child->setWindowTitle(title);
        child->setProperty("Tag", tag);
        QMdiSubWindow* sub = w->MdiArea()->addSubWindow(child);
        sub->resize(300, 200);
        sub->show();
        w->MdiArea()->setActiveSubWindow(sub);
        return child;
    }

    QTemporaryDir dir;
    sys::FixedServices services;
    ui::ScriptedPrompter prompter;
    FakeClientManagement clients;
    // Held by pointer so a test can destroy the window and create a new one, as the calculator
    // test does.
    std::unique_ptr<TqlMain> w;
};

}  // namespace

// The fixed clock gives the first caption. After the clock is moved, the caption must follow
// within 2.5 seconds, longer than the one-second tick, and the hint gives the long date after "|".
TEST_F(MainLayoutTest, ClockShowsTodayEachSecondAndTheLongDateAsHint)
{
    EXPECT_EQ(w->pnDateTime->Caption(), QStringLiteral("01/15/2015"));
    services.now = QDateTime(QDate(2015, 2, 1), QTime(0, 0, 1));
    QTRY_COMPARE_WITH_TIMEOUT(w->pnDateTime->Caption(), QStringLiteral("02/01/2015"), 2500);
    w->pnDateTime->OnMouseEnter();
    EXPECT_EQ(w->pnDateTime->Hint(), QStringLiteral("|Sunday, February 1, 2015"));
}

TEST_F(MainLayoutTest, PaneHintsFollowWhatThePanesShow)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        TStatusPane* pane;
        QString hint;
    };
    // The cases run in order and their setups add up: the client set for the count case is still
    // on line when the open form's case runs.
    const std::vector<Case> cases = {
        {"empty message pane", [this] { w->pnMessages->SetCaption({}); }, w->pnMessages,
         QStringLiteral("Message Panel:~Helpful hints and messages display here|")},
        {"message shown", [this] { w->pnMessages->SetCaption(QStringLiteral("Saved")); }, w->pnMessages,
         QStringLiteral("Saved|")},
        {"no count", [] {}, w->pnReturnCount, QString()},
        {"count, no form open",
         [this] {
             Main::ClientOnLine = QStringLiteral("ACME");
             w->pnReturnCount->SetCaption(QStringLiteral("3 Returns"));
         },
         w->pnReturnCount, QStringLiteral("Total returns recorded for client \"ACME\"|")},
        {"count of the open form", [this] { AddEntryWindow(QStringLiteral("1099-DIV"), 1); }, w->pnReturnCount,
         QStringLiteral("Total 1099-DIV returns recorded for client \"ACME\"|")},
    };
    for (const Case& c : cases) {
        c.arrange();
        c.pane->OnMouseEnter();
        EXPECT_EQ(c.pane->Hint(), c.hint) << c.name;
    }
}

TEST_F(MainLayoutTest, LockKeyPanesTellAndDimTheirState)
{
    const QColor dim = Drawing::BtnShadow();
    // Caps and Num are set opposite to each other, so each pass checks one pane on and the other
    // off.
    for (const bool on : {true, false}) {
        services.capsLock = on;
        services.numLock = !on;
        w->CapsLock->OnMouseMove();
        w->NumLock->OnMouseMove();
        EXPECT_EQ(w->CapsLock->Hint(), on ? QStringLiteral("CAPS Lock is ON|") : QStringLiteral("CAPS Lock is OFF|"));
        EXPECT_EQ(w->NumLock->Hint(), on ? QStringLiteral("NUM Lock is OFF|") : QStringLiteral("NUM Lock is ON|"));
        // The hint is checked right after OnMouseMove, but the colour is waited for up to 2.5
        // seconds. A pane is dimmed exactly when its key is off.
        QTRY_COMPARE_WITH_TIMEOUT(w->CapsLock->FontColor() == dim, !on, 2500);
        EXPECT_EQ(w->NumLock->FontColor() == dim, on);
    }
}

// With a form open, Exit closes only that form and names it in its tooltip. Once none is open,
// Exit closes the program after the confirmation.
TEST_F(MainLayoutTest, ExitClosesTheActiveFormFirstThenTheProgram)
{
    QToolButton* exit = w->Button(QStringLiteral("sbExit"));
    LayoutEntryWindow* form = AddEntryWindow(QStringLiteral("1099-MISC"), 0);
    w->sbExitMouseMove();
    EXPECT_EQ(exit->toolTip(), QStringLiteral("Close 1099-MISC (F10)|Close (F10)"));
    exit->click();
    // The form is deleted later, so the list of entry windows is empty only after posted deletions
    // are sent.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w->EntryWindows().isEmpty());
    EXPECT_TRUE(w->isVisible());
    w->sbExitMouseMove();
    EXPECT_EQ(exit->toolTip(), QStringLiteral("Exit Quillant"));
    ui::ScriptedModalRunner confirm;
    confirm.Then(QStringLiteral("fmOkayToExit"), [](QDialog*) { return int(ui::Yes); });
    exit->click();
    EXPECT_FALSE(w->isVisible());
    (void)form;
}

// When the second form refuses, the close fails and both forms stay, including the one that would
// have closed. Once nothing refuses, the same close succeeds.
TEST_F(MainLayoutTest, OneFormRefusingKeepsEveryWindowOpen)
{
    AddEntryWindow(QStringLiteral("1099-MISC"), 0);
    LayoutEntryWindow* second = AddEntryWindow(QStringLiteral("1099-DIV"), 1);
    second->refuse = true;
    EXPECT_FALSE(w->close());
    EXPECT_EQ(w->EntryWindows().size(), 2);
    EXPECT_TRUE(w->isVisible());
    second->refuse = false;
    ui::ScriptedModalRunner confirm;
    confirm.Then(QStringLiteral("fmOkayToExit"), [](QDialog*) { return int(ui::Yes); });
    EXPECT_TRUE(w->close());
}

// Without a client on line, clicking the pane shows client management. With a client and a form
// entry, it pops up the forms menu instead.
TEST_F(MainLayoutTest, ClientPaneOpensTheFormsMenuOrClientManagement)
{
    w->pnClientOnLine->OnClick();
    EXPECT_TRUE(clients.window.isVisible());
    EXPECT_FALSE(w->popupForms->isVisible());
    clients.window.hide();

    Main::ClientOnLine = QStringLiteral("ACME");
    w->popupForms->addAction(QStringLiteral("1099-MISC"));
    w->pnClientOnLine->OnClick();
    EXPECT_TRUE(w->popupForms->isVisible());
    EXPECT_FALSE(clients.window.isVisible());
    w->popupForms->hide();
}

// Restoring shows client management only while no entry window is open.
TEST_F(MainLayoutTest, RestoringShowsClientManagementOnlyWithoutForms)
{
    w->AppRestore();
    EXPECT_TRUE(clients.window.isVisible());
    clients.window.hide();
    AddEntryWindow(QStringLiteral("1099-MISC"), 0);
    w->AppRestore();
    EXPECT_FALSE(clients.window.isVisible());
}

// Cascade and Stack are enabled only while entry windows are open. With three open and the middle
// one active, cascading steps each window 15 pixels right and one title-bar height down, and
// leaves the active one last and on top.
TEST_F(MainLayoutTest, WindowMenuArrangesOnlyWhileFormsAreOpen)
{
    w->muMainWindowClick();
    EXPECT_FALSE(w->muMainWindowCascade->isEnabled());
    EXPECT_FALSE(w->muMainWindowStack->isEnabled());

    AddEntryWindow(QStringLiteral("1099-MISC"), 0);
    QWidget* middle = AddEntryWindow(QStringLiteral("1099-DIV"), 1);
    AddEntryWindow(QStringLiteral("1099-INT"), 2);
    w->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(middle->parentWidget()));
    w->muMainWindowClick();
    EXPECT_TRUE(w->muMainWindowCascade->isEnabled());
    EXPECT_TRUE(w->muMainWindowStack->isEnabled());

    w->muMainWindowCascade->trigger();
    const auto subs = w->MdiArea()->subWindowList(QMdiArea::CreationOrder);
    // The title-bar height comes from the sub-window's style, so the expected steps hold under any
    // style.
    const int caption = subs[0]->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs[0]);
    // The others in window-list order, the active one last and on top.
    EXPECT_EQ(subs[0]->pos(), QPoint(0, 0));
    EXPECT_EQ(subs[2]->pos(), QPoint(15, caption));
    EXPECT_EQ(subs[1]->pos(), QPoint(30, 2 * caption));
    EXPECT_EQ(w->MdiArea()->activeSubWindow(), subs[1]);
    EXPECT_EQ(w->MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), subs[1]);

    // Stack puts every window at the origin.
    w->muMainWindowStack->trigger();
    for (QMdiSubWindow* sub : subs)
        EXPECT_EQ(sub->pos(), QPoint(0, 0));
}

// The Window menu's list of the open windows: a window opened over another
// is found there and brought forward.
TEST_F(MainLayoutTest, WindowMenuListsTheOpenWindowsAndBringsOneForward)
{
    // The list below Cascade and Stack: "-" for its separator, "*" before the checked one.
    const auto listed = [this] {
        emit w->muMainWindow->aboutToShow();
        QStringList items;
        const QList<QAction*> all = w->muMainWindow->actions();
        // Only the actions after Stack are read, which is the list of open windows.
        for (qsizetype k = all.indexOf(w->muMainWindowStack) + 1; k < all.size(); ++k)
            items << (all[k]->isSeparator() ? QStringLiteral("-")
                                            : (all[k]->isChecked() ? QStringLiteral("*") : QString()) + all[k]->text());
        return items;
    };
    const auto item = [this](const QString& text) -> QAction* {
        for (QAction* a : w->muMainWindow->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    };
    EXPECT_EQ(listed(), QStringList());

    AddEntryWindow(QStringLiteral("1099-MISC - ACME01"), 0);
    AddEntryWindow(QStringLiteral("1099-DIV - ACME01"), 1);
    AddEntryWindow(QStringLiteral("1099-INT - ACME01"), 2);
    const auto subs = w->MdiArea()->subWindowList(QMdiArea::CreationOrder);
    // Each window is numbered by creation order with an accelerator, and the active one, the last
    // added, carries the check.
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("-"), QStringLiteral("&1 1099-MISC - ACME01"),
                                     QStringLiteral("&2 1099-DIV - ACME01"), QStringLiteral("*&3 1099-INT - ACME01")}));

    // The first one, under the others and minimised, comes forward.
    subs[0]->showMinimized();
    ASSERT_NE(item(QStringLiteral("&1 1099-MISC - ACME01")), nullptr);
    item(QStringLiteral("&1 1099-MISC - ACME01"))->trigger();
    EXPECT_EQ(w->MdiArea()->activeSubWindow(), subs[0]);
    EXPECT_FALSE(subs[0]->isMinimized());
    EXPECT_EQ(w->MdiArea()->subWindowList(QMdiArea::StackingOrder).last(), subs[0]);
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("-"), QStringLiteral("*&1 1099-MISC - ACME01"),
                                     QStringLiteral("&2 1099-DIV - ACME01"), QStringLiteral("&3 1099-INT - ACME01")}));

    // A closed window leaves the list, and the others are numbered again.
    subs[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w->MdiArea()->subWindowList().size(), 2);
    const QStringList after = listed();
    ASSERT_EQ(after.size(), 3);
    // Which remaining window is active is not checked, so a leading "*" is dropped before
    // comparing. The numbers start again at 1.
    EXPECT_EQ(after[1].mid(after[1].startsWith(QLatin1Char('*')) ? 1 : 0), QStringLiteral("&1 1099-DIV - ACME01"));
    EXPECT_EQ(after[2].mid(after[2].startsWith(QLatin1Char('*')) ? 1 : 0), QStringLiteral("&2 1099-INT - ACME01"));
}

TEST_F(MainLayoutTest, HintBalloonFollowsTheHintSettings)
{
    QWidget control(w.get());
    control.setToolTip(QStringLiteral("First line~second line|The long part"));
    const QPoint at(200, 200);

    // No balloon is shown when hints are off or the control is disabled.
    Main::HintsEnabled = false;
    EXPECT_FALSE(w->AppShowHint(&control, at));
    Main::HintsEnabled = true;
    control.setEnabled(false);
    EXPECT_FALSE(w->AppShowHint(&control, at));
    control.setEnabled(true);

    struct Case {
        int shape;
        int corner;
        TBalloonShape wantShape;
        TBalloonPosition wantCorner;
    };
    // Shape 0 is rounded and 1 rectangular. Corners 0 to 3 pick the four positions, and 9, out of
    // range, ends above-right. The "~" in the hint's short part becomes a line break, and the
    // delay of 7 seconds becomes a 7000 ms hide timer.
    for (const Case& c : {Case{0, 0, bsRoundRect, bpBelowLeft}, Case{1, 1, bsRectangle, bpBelowRight},
                          Case{0, 2, bsRoundRect, bpAboveLeft}, Case{1, 3, bsRectangle, bpAboveRight},
                          Case{0, 9, bsRoundRect, bpAboveRight}}) {
        Main::HintShape = c.shape;
        Main::HintCorner = c.corner;
        Main::HintHideDelay = 7;
        EXPECT_TRUE(w->AppShowHint(&control, at));
        EXPECT_EQ(w->BalloonHint1()->Shape(), c.wantShape) << c.corner;
        EXPECT_EQ(w->BalloonHint1()->Position(), c.wantCorner) << c.corner;
        EXPECT_EQ(w->HintWindow()->Text(), QStringLiteral("First line\nsecond line"));
        EXPECT_EQ(w->findChild<QTimer*>(QStringLiteral("HintHideTimer"))->interval(), 7000);
    }
    // The hint settings are put back for later tests.
    Main::HintShape = 0;
    Main::HintCorner = 3;
    Main::HintHideDelay = 30;
}

namespace {

// A calculator of the test: a script that notes it ran and then waits.
QString WriteCalculator(const QString& folder, const QString& name)
{
    // The script writes its own process id to "<path>.ran" and then loops forever, so the test can
    // find the process and later check whether it ended.
    const QString path = folder + QLatin1Char('/') + name;
    QFile script(path);
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\necho $$ > \"$0.ran\"\nwhile true; do /bin/sleep 0.2; done\n");
    script.close();
    // Executable by the owner only, as needed to start it.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// A missing /proc entry counts as gone. Otherwise the state letter follows ") " after the command
// name, so text such as "42 (sh) Z ..." gives "Z", a process that has exited but not been reaped.
bool ProcessGone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    const int close = int(text.lastIndexOf(')'));
    return close > 0 && text.mid(close + 2, 1) == "Z";
}

}  // namespace

TEST_F(MainLayoutTest, CalculatorIsTheConfiguredOneOrOneOnThePath)
{
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir bin;
    // One script sits in a temporary folder put on PATH, under a name the desktop lookup tries.
    // The other sits in the settings folder and is set as the configured program.
    const QString onPath = WriteCalculator(bin.path(), QStringLiteral("galculator"));
    const QString configured = WriteCalculator(dir.path(), QStringLiteral("mycalc"));
    // PATH holds only the temporary folder, so the lookup can find no calculator but the test's.
    qputenv("PATH", bin.path().toLocal8Bit());

    struct Case {
        const char* name;
        QString setting;
        QString started;   // empty: none found
    };
    const std::vector<Case> cases = {
        {"configured", configured, configured},
        {"desktop's own", QString(), onPath},
        {"configured but missing", dir.filePath(QStringLiteral("nothing")), QString()},
    };
    for (const Case& c : cases) {
        settings::AppKey().WriteString(QStringLiteral("Programs"), QStringLiteral("Calculator"), c.setting);
        ui::ScriptedPrompter boxes;
        if (c.started.isEmpty())
            boxes.Answer(ui::Ok, QStringLiteral("Calculator not found"));
        w->Button(QStringLiteral("sbCalculator"))->click();
        EXPECT_TRUE(boxes.AllAnswered()) << c.name;
        EXPECT_TRUE(boxes.unexpected.empty()) << c.name;
        if (c.started.isEmpty())
            continue;
        QFile ran(c.started + QStringLiteral(".ran"));
        // Up to 5 seconds for the script to start and write its id.
        QTRY_VERIFY_WITH_TIMEOUT(ran.exists() && ran.size() > 0, 5000);
        ran.open(QIODevice::ReadOnly);
        const qint64 pid = ran.readAll().trimmed().toLongLong();
        ran.close();
        ran.remove();
        // The calculator this program started closes with it.
        if (c.setting.isEmpty()) {
            w.reset();
            QTRY_VERIFY_WITH_TIMEOUT(ProcessGone(pid), 5000);
            w = std::make_unique<TqlMain>();
        } else {
            ::kill(pid_t(pid), SIGTERM);
        }
    }
    // PATH is restored before the last check and again after it, so no later test runs with an
    // empty one.
    qputenv("PATH", path);
    // With nothing on the path and nothing configured there is none.
    settings::AppKey().WriteString(QStringLiteral("Programs"), QStringLiteral("Calculator"), QString());
    // With no setting and an empty PATH, no calculator is found and the not-found box is shown.
    qputenv("PATH", QByteArray());
    ui::ScriptedPrompter boxes;
    boxes.Answer(ui::Ok, QStringLiteral("Calculator not found"));
    w->Button(QStringLiteral("sbCalculator"))->click();
    EXPECT_TRUE(boxes.AllAnswered());
    EXPECT_TRUE(boxes.unexpected.empty());
    qputenv("PATH", path);
}

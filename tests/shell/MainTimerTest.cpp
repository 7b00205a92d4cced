// The main window's one-second tick (client pane, command states, the
// update check, the queued requests, the first-idle windows) and its close
// check (exit confirmation, releasing the client, the backup reminder).
#include "shell/EntryWindowsFixture.h"
#include "common/ShownModalRunner.h"
#include "shell/FormsDivision.h"
#include "controls/LinkLabel.h"
#include "foundation/MainSettings.h"
#include "controls/StatusPane.h"
#include "shell/TipsUnit.h"
#include "shell/UpdateCheck.h"
#include "shell/uOkayToExit.h"
#include "backup/qlBack.h"
#include "platform/settings/Registry.h"

#include <QCheckBox>
#include <QMenu>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace shell_test;

namespace {

// Fixture for the main window's tick and close checks. SetUp leaves the update check, the forms
// notice and the tip of the day off, and leaves the exit confirmation and backup reminder on, so
// each test turns on only what it exercises. The update fetch is replaced by a lambda that answers
// with `answer` and records what the window looked like during the call.
class MainTimer : public EntryWindowsTest {
protected:
    void SetUp() override
    {
        EntryWindowsTest::SetUp();
        Main::CheckForUpdates = false;
        Main::FormsDivision2014 = false;
        Main::OkayToExit = true;
        Main::BackupReminder = true;
        // Startup flags off, so the first idle tick shows no tip window unless a test scripts one,
        // as FormsNoticeAndTipOfTheDayShowOnceAtFirstIdleTick does.
        main->Tips1()->WriteStartupFlags(false, 0);
        // The lambda captures `this`, so it takes its snapshot at the moment of the fetch. That is
        // how UpdateCheckAsksOnceOnTheTwentiethTick sees the "Checking..." caption and a stopped
        // timer, which are gone once the tick returns.
        UpdateCheck::SetFetcher([this]() -> std::optional<QString> {
            ++fetches;
            paneWhileFetching = main->pnMessages->Caption();
            timerWhileFetching = main->Timer1()->isActive();
            return answer;
        });
    }

    void TearDown() override
    {
        // The fetcher is cleared before the base TearDown, so no later call reaches a lambda whose
        // captured fixture no longer exists.
        UpdateCheck::SetFetcher(nullptr);
        Main::CheckForUpdates = false;
        Main::FormsDivision2014 = true;
        Main::OkayToExit = true;
        Main::BackupReminder = true;
        EntryWindowsTest::TearDown();
    }

    // "<missing>" is returned for a value never written, so an assertion tells a missing entry
    // from an empty one.
    QString ReadSetting(const QString& section, const QString& name)
    {
        return settings::AppKey().ReadString(section, name, QStringLiteral("<missing>"));
    }

    // The exit confirmation answered by pressing a button, the box first set as given.
    void AnswerExit(bool yes, bool alwaysShow = true)
    {
        // The script first checks that the dialog opened with its box ticked and Yes focused. It
        // then sets the box, clicks a real button and returns the dialog's own result, so the code
        // under test gets whatever the button set.
        runner.Then(QStringLiteral("fmOkayToExit"), [yes, alwaysShow](QDialog* d) {
            auto* dlg = static_cast<TfmOkayToExit*>(d);
            EXPECT_TRUE(dlg->AlwaysShow()->isChecked());
            EXPECT_EQ(dlg->focusWidget(), dlg->YesButton());
            dlg->AlwaysShow()->setChecked(alwaysShow);
            QTest::mouseClick(yes ? dlg->YesButton() : dlg->NoButton(), Qt::LeftButton);
            return dlg->result();
        });
    }

    // Posts a second ActiveUsers row under another user and guid, so the program sees a session
    // other than its own. The TwoSessions case uses it, where no reminder is offered.
    void AddOtherSession()
    {
        dm->ActiveUsers.Append();
        dm->ActiveUsers.FieldByName(QStringLiteral("UserID")).SetAsString(QStringLiteral("OTHER"));
        dm->ActiveUsers.FieldByName(QStringLiteral("MyGuid")).SetAsString(dm_test::kGuid2);
        dm->ActiveUsers.Post();
    }

    // The one box expected when the reminder is offered. Prompts() is compared with it as a whole
    // vector, so an extra or missing box fails the test.
    const std::vector<QString> kReminder{QStringLiteral("BACKUP REMINDER!\r\n\r\nDo you want to backup your 2014 database?")};
    // Texts of every box the scripted prompter showed, in the order shown.
    std::vector<QString> Prompts() const
    {
        std::vector<QString> texts;
        for (const ui::Prompt& p : prompter.shown)
            texts.push_back(p.text);
        return texts;
    }

    // What the fetcher returns. std::nullopt stands for no reply at all, and each test sets it
    // before the tick that fetches.
    std::optional<QString> answer;
    int fetches = 0;
    QString paneWhileFetching;
    // Starts true, so the later EXPECT_FALSE passes only if a fetch really ran while the timer was
    // stopped.
    bool timerWhileFetching = true;
};

TEST_F(MainTimer, ClientPaneAndFormsCommandFollowTheClientOnLine)
{
    QToolButton* sbForms = main->Button(QStringLiteral("sbForms"));
    main->Timer1Timer();
    EXPECT_EQ(main->pnClientOnLine->Caption(), QStringLiteral("ACME01"));
    EXPECT_EQ(main->pnClientOnLine->Hint(), QStringLiteral("Active Client = ACME01|Client on line: ACME01"));
    // The minimum width is the text width of the client name plus "XX". With a six-letter name the
    // pane measures eight characters, leaving room around the caption.
    EXPECT_EQ(main->pnClientOnLine->minimumWidth(), main->pnClientOnLine->TextWidth(QStringLiteral("ACME01XX")));
    // Forms waits for the end of the window's creation as well.
    EXPECT_EQ(sbForms->isEnabled(), main->Created());
    EXPECT_EQ(main->muMainForms->menuAction()->isEnabled(), main->Created());
    EXPECT_EQ(sbForms->toolTip(), main->Created() ? QStringLiteral("Open a form for client \"ACME01\"|Open a form")
                                                  : QString());

    // With no client on line, the next tick shows NO CLIENT and disables Forms whether or not
    // creation has ended.
    Main::ClientOnLine.clear();
    main->Timer1Timer();
    EXPECT_EQ(main->pnClientOnLine->Caption(), QStringLiteral("NO CLIENT"));
    EXPECT_EQ(main->pnClientOnLine->Hint(), QStringLiteral("NO CLIENT ACTIVE|No client on line"));
    EXPECT_FALSE(sbForms->isEnabled());
    EXPECT_FALSE(main->muMainForms->menuAction()->isEnabled());
    EXPECT_TRUE(sbForms->toolTip().isEmpty());
}

// Ticks with no entry window, then one, then none again. The menu titles move their accelerator
// letter while a window is open ("&Forms" becomes "Fo&rms"), and the release command is available
// only without one.
TEST_F(MainTimer, CommandStatesWithAndWithoutEntryWindows)
{
    FakeClientManagement clients;
    clients.window.show();
    // The fake client management records what the tick tells it: release state, release hint and
    // task refreshes.
    Main::ClientManagement = &clients;
    QToolButton* sbDueDates = main->Button(QStringLiteral("sbDueDates"));
    QToolButton* sbIRSInformation = main->Button(QStringLiteral("sbIRSInformation"));

    main->Timer1Timer();
    EXPECT_FALSE(main->muMainSeparator->isVisible());
    EXPECT_EQ(main->muMainForms->title(), QStringLiteral("&Forms"));
    EXPECT_EQ(main->muMainModule->title(), QStringLiteral("&Module"));
    EXPECT_EQ(main->muMainPreferences->title(), QStringLiteral("&Preferences"));
    EXPECT_TRUE(clients.releaseEnabled);
    EXPECT_EQ(clients.releaseHint, QStringLiteral("Release client \"ACME01\"|"));
    // taskRefreshes is still 1 after the tick with a window open and becomes 2 once the last
    // window closes. The refresh therefore does not run on every tick.
    EXPECT_EQ(clients.taskRefreshes, 1);

    ASSERT_TRUE(Open(0));
    clients.window.show();  // opening a form hid it
    // The window bound two record buttons and enabled them, and one more without a handler.
    main->BindRecordButton(QStringLiteral("sbNewRecipient"), [] {});
    main->BindRecordButton(QStringLiteral("sbOK"), [] {});
    for (const char* name : {"sbNewRecipient", "sbOK", "sbTotals"})
        main->Button(QLatin1String(name))->setEnabled(true);
    main->Button(QStringLiteral("sbOK"))->setEnabled(false);
    main->pnTINStatus->setEnabled(true);
    main->Timer1Timer();
    EXPECT_TRUE(main->muMainSeparator->isVisible());
    EXPECT_EQ(main->muMainForms->title(), QStringLiteral("Fo&rms"));
    EXPECT_EQ(main->muMainModule->title(), QStringLiteral("Mod&ule"));
    EXPECT_EQ(main->muMainPreferences->title(), QStringLiteral("Pr&eferences"));
    EXPECT_TRUE(main->pnInformation->isEnabled());
    EXPECT_TRUE(main->pnInformation->GlyphVisible());
    EXPECT_TRUE(sbDueDates->isEnabled());
    EXPECT_TRUE(sbIRSInformation->isEnabled());
    EXPECT_TRUE(main->Button(QStringLiteral("sbNewRecipient"))->isEnabled());
    // A bound button the window itself disabled stays disabled, and sbTotals, enabled but bound to
    // no handler, is turned off by the tick.
    EXPECT_FALSE(main->Button(QStringLiteral("sbOK"))->isEnabled());
    EXPECT_FALSE(main->Button(QStringLiteral("sbTotals"))->isEnabled());
    EXPECT_FALSE(clients.releaseEnabled);
    EXPECT_TRUE(clients.releaseHint.isEmpty());
    EXPECT_EQ(clients.taskRefreshes, 1);

    // The last window closes: the next tick puts everything back.
    delete FrameOf(main->FormWindow(0));
    main->Timer1Timer();
    EXPECT_FALSE(main->muMainSeparator->isVisible());
    EXPECT_EQ(main->muMainForms->title(), QStringLiteral("&Forms"));
    for (TStatusPane* pane : {main->pnTINStatus, main->pnInformation}) {
        EXPECT_FALSE(pane->isEnabled());
        EXPECT_FALSE(pane->GlyphVisible());
        EXPECT_TRUE(pane->Hint().isEmpty());
    }
    EXPECT_FALSE(sbDueDates->isEnabled());
    EXPECT_FALSE(sbIRSInformation->isEnabled());
    EXPECT_TRUE(clients.releaseEnabled);
    EXPECT_EQ(clients.taskRefreshes, 2);
}

// The password is asked once while any entry window stays open. After the last one closes, the
// next tick makes the following open ask again; promptTitles counts each prompt.
TEST_F(MainTimer, PasswordsAreAskedAgainOnceTheLastWindowClosed)
{
    SetPassword(QStringLiteral("PasswordA"), QStringLiteral("Secret"));
    AnswerPassword(QStringLiteral("Secret"));
    ASSERT_TRUE(Open(0));
    ASSERT_TRUE(Open(1));
    delete FrameOf(main->FormWindow(0));
    main->Timer1Timer();
    ASSERT_TRUE(Open(0));  // another window still open: not asked
    EXPECT_EQ(promptTitles.size(), 1u);

    delete FrameOf(main->FormWindow(0));
    delete FrameOf(main->FormWindow(1));
    main->Timer1Timer();
    AnswerPassword(QStringLiteral("Secret"));
    ASSERT_TRUE(Open(0));
    EXPECT_EQ(promptTitles.size(), 2u);
}

// Forty-five ticks, well past the twentieth, leave the counter at zero when the check is off.
TEST_F(MainTimer, UpdateCheckOffNeverCountsOrAsks)
{
    for (int tick = 0; tick < 45; ++tick)
        main->Timer1Timer();
    EXPECT_EQ(main->UpdateCheckTick, 0);
    EXPECT_EQ(fetches, 0);
    EXPECT_FALSE(main->UpdateCheckDone());
}

// The counter rises by one per tick: 19 ticks give 19 and no fetch, and the 20th runs the check.
// Twenty-five more ticks do not fetch again.
TEST_F(MainTimer, UpdateCheckAsksOnceOnTheTwentiethTick)
{
    Main::CheckForUpdates = true;
    answer = QStringLiteral("?");
    main->Timer1()->start();
    for (int tick = 1; tick < 20; ++tick)
        main->Timer1Timer();
    EXPECT_EQ(main->UpdateCheckTick, 19);
    EXPECT_EQ(fetches, 0);
    main->Timer1Timer();
    EXPECT_TRUE(main->UpdateCheckDone());
    for (int tick = 0; tick < 25; ++tick)
        main->Timer1Timer();
    // The timer is active again after the check, although timerWhileFetching shows it was stopped
    // during the fetch.
    EXPECT_TRUE(main->Timer1()->isActive());
    main->Timer1()->stop();

    const QString own = UpdateCheck::OwnVersion();
    if (own.isEmpty()) {
        // Without a version of our own there is nothing to compare: no call.
        EXPECT_EQ(fetches, 0);
        return;
    }
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(paneWhileFetching, QStringLiteral("Checking for updates..."));
    EXPECT_FALSE(timerWhileFetching);
    // "?" is no version, so the "Checking..." caption is cleared rather than replaced.
    EXPECT_TRUE(main->pnMessages->Caption().isEmpty());
}

// Only an answer newer than the program's own version is announced, with one sound. Junk, empty,
// equal, absent and older answers all leave the pane empty and silent, yet each still marks the
// check done.
TEST_F(MainTimer, OnlyAnotherVersionIsAnnounced)
{
    const QString own = UpdateCheck::OwnVersion();
    if (own.isEmpty())
        GTEST_SKIP() << "this build carries no version of its own";
    struct Case {
        std::optional<QString> answer;
        bool announced;
    };
    const Case cases[] = {
        {QStringLiteral("?"), false},
        {QString(), false},
        {own, false},
        {std::nullopt, false},  // the server could not be reached
        {QStringLiteral("0.01"), false},  // older: no downgrade is announced
        {QStringLiteral("<html>busy</html>"), false},
        {QStringLiteral("99.99"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or(QStringLiteral("<no answer>")).toStdString());
        Main::CheckForUpdates = true;
        // Each case resets the done flag, the pane and the sounds, and sets the counter to 19, so
        // the single tick that follows is the twentieth.
        main->SetUpdateCheckDone(false);
        main->pnMessages->SetCaption(QString());
        services.sounds.clear();
        main->UpdateCheckTick = 19;
        answer = c.answer;
        main->Timer1Timer();
        EXPECT_TRUE(main->UpdateCheckDone());
        EXPECT_EQ(main->pnMessages->Caption(),
                  c.announced ? QStringLiteral("A new version (99.99) is available!") : QString());
        EXPECT_EQ(services.sounds.size(), c.announced ? 1u : 0u);
    }
}

// On the first idle tick the notice and the tip window are each shown once. The notice pane is
// re-enabled, and the flag the notice's box turned off is saved to the settings as "0".
TEST_F(MainTimer, FormsNoticeAndTipOfTheDayShowOnceAtFirstIdleTick)
{
    Main::FormsDivision2014 = true;
    main->Tips1()->WriteStartupFlags(true, 0);
    runner.Then(QStringLiteral("fmFormsDivision"), [](QDialog*) {
        // Its box turns the notice off for the next runs.
        Main::FormsDivision2014 = false;
        return int(QDialog::Accepted);
    });
    runner.Then(QStringLiteral("TipForm"), [](QDialog*) { return int(QDialog::Accepted); });
    main->pnFormsDivision->setEnabled(false);
    main->Timer1Timer();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(ReadSetting(QStringLiteral("Desktop"), QStringLiteral("FormsDivision2014")),
              QStringLiteral("0"));
    EXPECT_TRUE(main->pnFormsDivision->isEnabled());

    // With the flag on again, three more ticks show nothing. A window would reach the runner
    // unscripted, so the notice belongs to the first idle tick only.
    Main::FormsDivision2014 = true;
    for (int tick = 0; tick < 3; ++tick)
        main->Timer1Timer();  // nothing more is scripted
}

TEST_F(MainTimer, FormsNoticeComesUpLaidOutTheProgramsWay)
{
    // Shown by the timer through the program's own modal runner: its show
    // event writes to the message pane, which processes events.
    Main::FormsDivision2014 = true;
    testsupport::ShownModalRunner real;
    // `look` runs while the dialog is up. The caption check proves the show event already wrote to
    // the message pane.
    real.look = [&](QDialog* d) {
        EXPECT_EQ(main->pnMessages->Caption(), "Click on a link to search our Forms Division");
        // Every link and the box read whole.
        auto* notice = static_cast<TfmFormsDivision*>(d);
        for (TLinkLabel* link : notice->Links)
            EXPECT_GE(link->width(), link->sizeHint().width()) << link->text().toStdString();
        EXPECT_GE(notice->cbShowAtStartup->width(), notice->cbShowAtStartup->sizeHint().width());
    };
    main->Timer1Timer();
    ASSERT_EQ(real.shown.size(), 1u);
    const auto& shown = real.shown[0];
    EXPECT_EQ(shown.name, "fmFormsDivision");
    // The size the platform window had when shown equals the widget's, and the size on screen is
    // the size hint. The dialog was laid out before it appeared and not resized afterwards.
    EXPECT_EQ(shown.nativeAtShow, shown.atShow);
    EXPECT_EQ(shown.onScreen, shown.sizeHint);
}

// The request only queues the close, and the tick carries it out on the active window, the last
// one opened (row 1). The window is deleted later, so posted DeferredDelete events are sent before
// the check.
TEST_F(MainTimer, CloseRequestClosesTheActiveWindow)
{
    ASSERT_TRUE(Open(0));
    ASSERT_TRUE(Open(1));
    main->RequestCloseActiveChild();
    main->Timer1Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->FormWindow(1), nullptr);
    EXPECT_NE(main->FormWindow(0), nullptr);
    main->Timer1Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_NE(main->FormWindow(0), nullptr) << "one request closes one window";
}

// Answering No cancels the exit and keeps the confirmation on. Unticking the box and answering No
// still cancels, but it turns the confirmation off and shows one box telling how to restore it.
// The next close then goes through without asking and saves "0".
TEST_F(MainTimer, ExitConfirmation)
{
    AnswerExit(false);
    EXPECT_FALSE(main->FormCloseQuery());
    EXPECT_TRUE(Main::OkayToExit);
    EXPECT_TRUE(prompter.shown.empty());

    // Unticked: the box says how to get it back, and the next exit does not ask.
    AnswerExit(false, false);
    prompter.Answer(ui::Ok);
    EXPECT_FALSE(main->FormCloseQuery());
    EXPECT_FALSE(Main::OkayToExit);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text,
              QStringLiteral("Select\r\n\r\nConfirm \"Okay to Exit\"\r\n\r\non the 'Preferences' menu."));
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("In order to restore this window in the future..."));

    // The reminder is off so this close is not held up by a backup box.
    Main::BackupReminder = false;
    EXPECT_TRUE(main->FormCloseQuery());
    EXPECT_EQ(ReadSetting(QStringLiteral("Windows"), QStringLiteral("OkayToExit")), QStringLiteral("0"));
}

// Answering Yes releases the client once, marks client management as terminating, hides its
// window, stops the timer and saves "1" for the confirmation.
TEST_F(MainTimer, ExitReleasesTheClientAndStopsTheTimer)
{
    FakeClientManagement clients;
    clients.window.show();
    Main::ClientManagement = &clients;
    Main::BackupReminder = false;
    main->Timer1()->start();
    AnswerExit(true);
    EXPECT_TRUE(main->FormCloseQuery());
    EXPECT_TRUE(Main::OkayToExit);
    EXPECT_EQ(clients.released, 1);
    EXPECT_TRUE(clients.terminating);
    EXPECT_FALSE(clients.window.isVisible());
    EXPECT_FALSE(main->Timer1()->isActive());
    EXPECT_EQ(ReadSetting(QStringLiteral("Windows"), QStringLiteral("OkayToExit")), QStringLiteral("1"));
}

// One reminder scenario: entry windows open, whether another session exists, whether releasing the
// client fails, and whether the reminder box is expected.
struct ReminderCase {
    const char* what;
    int windows;
    bool otherSession;
    bool releaseFails;
    bool offered;
};

// Reuses the MainTimer fixture with a ReminderCase parameter per instance.
class BackupReminder : public MainTimer, public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(BackupReminder, OfferedOnlyToTheLastProgramWithAtMostOneWindow)
{
    const ReminderCase& c = GetParam();
    // Exit confirmation off, so the only box that can appear is the reminder.
    Main::OkayToExit = false;
    FakeClientManagement clients;
    clients.failRelease = c.releaseFails;
    Main::ClientManagement = &clients;
    for (int row = 0; row < c.windows; ++row)
        ASSERT_TRUE(Open(row));
    if (c.otherSession)
        AddOtherSession();
    // A No answer is scripted only when the reminder is expected. An unexpected box then shows up
    // in Prompts() and fails the comparison.
    if (c.offered)
        prompter.Answer(ui::No);
    EXPECT_TRUE(main->FormCloseQuery());
    EXPECT_EQ(Prompts(), c.offered ? kReminder : std::vector<QString>{});
    // In these cases BackupDone ends true only when releasing the client failed; declining the
    // reminder leaves it false.
    EXPECT_EQ(main->BackupDone, c.releaseFails);
    EXPECT_TRUE(dm->ABSCYearDataBase.Connected()) << "declined: the databases stay open";
}

INSTANTIATE_TEST_SUITE_P(MainTimer, BackupReminder,
                         ::testing::Values(ReminderCase{"OneSessionNoWindow", 0, false, false, true},
                                           ReminderCase{"OneSessionOneWindow", 1, false, false, true},
                                           ReminderCase{"TwoWindows", 2, false, false, false},
                                           ReminderCase{"TwoSessions", 0, true, false, false},
                                           ReminderCase{"ReleasingTheClientFailed", 0, false, true, false}),
                         [](const ::testing::TestParamInfo<ReminderCase>& info) {
                             // Each case's `what` becomes the test name suffix, such as
                             // TwoWindows.
                             return std::string(info.param.what);
                         });

// Accepting the reminder opens the backup dialog on its Backup page with Restore hidden. While it
// is up, the database is disconnected and this session's row deleted. The BackupDone signal sets
// the window's flag, and a path changed in the dialog is saved under Backup/RE2014.
TEST_F(MainTimer, BackupReminderAcceptedOpensTheBackupPageOnly)
{
    Main::OkayToExit = false;
    const QString before = Main::BackupPath;
    prompter.Answer(ui::Yes);
    runner.Then(QStringLiteral("qlBackup"), [this](QDialog* d) {
        auto* backup = static_cast<TqlBackup*>(d);
        EXPECT_EQ(backup->Pages()->currentWidget(), backup->tabBackup);
        EXPECT_FALSE(backup->Pages()->isTabVisible(backup->Pages()->indexOf(backup->tabRestore)));
        // The session's row is gone and the file is closed while the archive is made.
        EXPECT_FALSE(dm->ABSCYearDataBase.Connected());
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ActiveUsers")), 0);
        emit backup->BackupDone(true);
        Main::BackupPath = QStringLiteral("/elsewhere");
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(main->FormCloseQuery());
    EXPECT_TRUE(main->BackupDone);
    EXPECT_EQ(ReadSetting(QStringLiteral("Backup"), QStringLiteral("RE2014")), QStringLiteral("/elsewhere"));
    // The global path is put back so later tests start from the same value.
    Main::BackupPath = before;
}

}  // namespace

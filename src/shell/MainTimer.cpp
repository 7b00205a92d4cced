#include "shell/Main.h"

#include "backup/qlBack.h"
#include "foundation/QLDMod.h"
#include "platform/sys/Services.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "shell/About.h"
#include "foundation/ClientManagementLink.h"
#include "shell/FormsDivision.h"
#include "foundation/MainSettings.h"
#include "controls/StatusPane.h"
#include "shell/TipsUnit.h"
#include "shell/UpdateCheck.h"
#include "shell/uOkayToExit.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <utility>

namespace {

// The update check waits this many ticks after start before asking the server.
constexpr int kUpdateCheckDelay = 20;

// Stops the timer while a modal window or the network call waits, so that no
// tick runs inside it, and starts it again however the wait ends.
class TimerPause {
public:
    explicit TimerPause(QTimer* timer) : timer_(timer), wasActive_(timer->isActive()) { timer_->stop(); }
    ~TimerPause()
    {
        if (wasActive_)
            timer_->start();
    }
    TimerPause(const TimerPause&) = delete;
    TimerPause& operator=(const TimerPause&) = delete;

private:
    QTimer* timer_;
    bool wasActive_;
};

bool ClientManagementShowing()
{
    return Main::ClientManagement && Main::ClientManagement->Window() &&
           Main::ClientManagement->Window()->isVisible();
}

// Asks the server once per run for the newest version and announces one
// that differs from ours.
void RunUpdateCheck(TqlMain& main)
{
    const TimerPause pause(main.Timer1());
    const QString own = UpdateCheck::OwnVersion();
    if (own.isEmpty()) {
        main.SetUpdateCheckDone(true);
        return;
    }
    std::optional<QString> answer;
    {
        QApplication::setOverrideCursor(Qt::BusyCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        main.pnMessages->SetCaption(QStringLiteral("Checking for updates..."));
        // Whatever happens, the check is not repeated in this run.
        main.SetUpdateCheckDone(true);
        answer = UpdateCheck::FetchNewestVersion();
        main.pnMessages->SetCaption(QString());
    }
    if (!answer || !UpdateCheck::IsNewer(*answer, own))
        return;
    const QString title = QStringLiteral("A new version (") + answer->trimmed() + QStringLiteral(") is available!");
    sys::PlaySound(sys::Sound::Default);
    main.ShowMessage(title, QStringLiteral("(see \"About Quillant\" on the 'Help' menu)"));
    main.pnMessages->SetCaption(title);
}

// The reminder to back up the year's database as the last program using it closes.
void OfferBackup(TqlMain& main)
{
    ui::Beep();
    ui::Prompt reminder;
    reminder.kind = ui::PromptKind::Confirmation;
    reminder.text = QStringLiteral("BACKUP REMINDER!\r\n\r\nDo you want to backup your ") + QStringLiteral("2014") +
                    QStringLiteral(" database?");
    reminder.caption = ui::ApplicationTitle();
    reminder.buttons = {ui::Yes, ui::No};
    reminder.icon = ui::Icon::Question;
    if (ui::ShowPrompt(reminder) != ui::Yes)
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The archive must hold a file no program is writing to.
    QLDM->DropSession(false);
    QLDM->CloseDatabases();
    TqlBackup backup(&main);
    QObject::connect(&backup, &TqlBackup::BackupDone, &main, [&main](bool done) { main.BackupDone = done; });
    backup.SetTaxYear(QStringLiteral("2014"));
    backup.SetSourcePath(Main::DatabaseFile);
    backup.Pages()->setCurrentWidget(backup.tabBackup);
    backup.SetRestorePageVisible(false);
    const QString backupPath = Main::BackupPath;
    ui::RunModal(&backup);
    // The folder chosen for the archive is kept with the import folders.
    if (Main::BackupPath != backupPath)
        main.WriteSettings(QStringLiteral("Import"));
}

}  // namespace

void TqlMain::Timer1Timer()
{
    ui::Guard([this] { ShowClientOnLine(); });
    ui::Guard([this] { UpdateCommandStates(); });

    if (Main::CheckForUpdates && !updateCheckDone_) {
        if (++UpdateCheckTick > kUpdateCheckDelay)
            UpdateCheckTick = 0;
        if (UpdateCheckTick == kUpdateCheckDelay)
            ui::Guard([this] { RunUpdateCheck(*this); });
    }

    if (flashWindow_) {
        if (flashRepeat_) {
            QApplication::alert(flashWindow_, 1000);
        } else {
            flashWindow_ = nullptr;
        }
    }

    if (closeActiveChildRequested_) {
        // A refusal that raised leaves the request for the next tick.
        if (ui::Guard([this] {
                if (QMdiSubWindow* active = mdiArea_->activeSubWindow())
                    active->close();
            }))
            closeActiveChildRequested_ = false;
    }

    if (!qlAbout && !formsNoticeShown_) {
        formsNoticeShown_ = true;
        if (Main::FormsDivision2014)
            ui::Guard([this] {
                const TimerPause pause(timer1_);
                TfmFormsDivision notice(this);
                ui::Beep();
                ui::RunModal(&notice);
                // Its box may have turned the notice off for later runs.
                WriteSettings(QStringLiteral("Desktop"));
            });
    }

    pnFormsDivision->setEnabled(true);

    if (!qlAbout && !tipShown_) {
        tipShown_ = true;
        ui::Guard([this] {
            if (tips1_->ReadStartupFlags())
                tips1_->Execute();
        });
    }

    if (std::exchange(supportMailRequested_, false)) {
        if (auto* item = findChild<QAction*>(QStringLiteral("muMainHelpEMailTechnicalSupport")))
            item->trigger();
    }

    if (!requestedUrl_.isEmpty()) {
        const QString address = std::exchange(requestedUrl_, QString());
        ui::Guard([this, &address] { OpenURL(address); });
    }
}

void TqlMain::ShowClientOnLine()
{
    const QString& id = Main::ClientOnLine;
    if (!id.isEmpty()) {
        pnClientOnLine->SetCaption(id);
        pnClientOnLine->SetHint(QStringLiteral("Active Client = ") + id + QStringLiteral("|Client on line: ") + id);
    } else {
        pnClientOnLine->SetCaption(QStringLiteral("NO CLIENT"));
        pnClientOnLine->SetHint(QStringLiteral("NO CLIENT ACTIVE|No client on line"));
    }
    pnClientOnLine->setFixedWidth(pnClientOnLine->TextWidth(pnClientOnLine->Caption() + QStringLiteral("XX")));
}

void TqlMain::UpdateCommandStates()
{
    const QString& id = Main::ClientOnLine;
    const bool clientOnLine = !id.isEmpty();
    const bool anyEntryWindow = !EntryWindows().isEmpty();

    const bool formsOn = clientOnLine && created_;
    muMainForms->menuAction()->setEnabled(formsOn);
    QToolButton* sbForms = Button(QStringLiteral("sbForms"));
    sbForms->setEnabled(formsOn);
    sbForms->setToolTip(formsOn ? QStringLiteral("Open a form for client \"") + id + QStringLiteral("\"|Open a form")
                                : QString());

    if (ClientManagementShowing()) {
        const bool release = clientOnLine && !anyEntryWindow;
        Main::ClientManagement->SetReleaseState(
            release, release ? QStringLiteral("Release client \"") + id + QStringLiteral("\"|") : QString());
    }

    muMainSeparator->setVisible(anyEntryWindow);

    QToolButton* sbDueDates = Button(QStringLiteral("sbDueDates"));
    QToolButton* sbIRSInformation = Button(QStringLiteral("sbIRSInformation"));
    if (!anyEntryWindow) {
        for (TStatusPane* pane : {pnTINStatus, pnInformation}) {
            pane->setEnabled(false);
            pane->SetGlyphVisible(false);
            pane->SetHint(QString());
        }
        for (QToolButton* button : {sbDueDates, sbIRSInformation}) {
            button->setEnabled(false);
            button->setToolTip(QString());
        }
        for (QStringList& accepted : AcceptedPasswords)
            accepted.clear();
        muMainForms->setTitle(QStringLiteral("&Forms"));
        muMainModule->setTitle(QStringLiteral("&Module"));
        muMainPreferences->setTitle(QStringLiteral("&Preferences"));
        if (ClientManagementShowing())
            Main::ClientManagement->UpdateTaskActions();
    } else {
        // The entry window's merged menus take the first letters.
        muMainForms->setTitle(QStringLiteral("Fo&rms"));
        muMainModule->setTitle(QStringLiteral("Mod&ule"));
        muMainPreferences->setTitle(QStringLiteral("Pr&eferences"));
        pnInformation->setEnabled(true);
        pnInformation->SetGlyphVisible(true);
        sbDueDates->setEnabled(true);
        sbIRSInformation->setEnabled(true);
    }

    for (const QString& name : RecordButtonNames())
        if (!RecordButtonBound(name))
            Button(name)->setEnabled(false);
}

bool TqlMain::FormCloseQuery()
{
    CloseSplash();

    if (Main::OkayToExit) {
        if (!fmOkayToExit)
            new TfmOkayToExit(this);
        if (ui::RunModal(fmOkayToExit) != ui::Yes) {
            show();
            return false;
        }
    }

    WriteSettings(QStringLiteral("Windows"));
    WriteSettings(QStringLiteral("Import"));

    // The exit is decided: the entry windows go now, while the databases
    // they write their settings and close their tables in are still open
    // (the backup below closes them), and none of them brings client
    // management back as the last one closes.
    const bool oneWindowAtMost = EntryWindows().size() <= 1;
    CloseEntryWindows();

    if (!QLDM || !QLDM->ABSCYearDataBase.Connected())
        return true;

    if (TClientManagementLink* clients = Main::ClientManagement) {
        // A client that could not be released may leave the file in use:
        // then no backup is offered.
        if (!ui::Guard([clients] {
                clients->ReleaseActiveClient();
                clients->SetTerminating();
                if (QWidget* window = clients->Window())
                    window->close();
            }))
            BackupDone = true;
    }

    timer1_->stop();
    if (!BackupDone && Main::BackupReminder && QLDM->ActiveUserCount() == 1 && oneWindowAtMost)
        ui::Guard([this] { OfferBackup(*this); });
    return true;
}

void TqlMain::FlashWindow(QWidget* window, bool repeat)
{
    flashWindow_ = window;
    flashRepeat_ = repeat;
}

// The Module menu: its items, the states it takes when it opens, and the
// laser, AccuWage, import-mapping, explore and backup commands.
#include "shell/MenuFixture.h"

#include "backup/qlBack.h"
#include "framework/dialogs/Memodlg.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/ClientManagementLink.h"
#include "controls/StatusPane.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace menus_module_test {

using namespace menus_test;

// Records what the main window asks of client management.
class FakeClients : public TClientManagementLink {
public:
    QWidget window;
    QStringList calls;
    QWidget* Window() override { return &window; }
    void ReleaseActiveClient() override { calls << "release"; }
    void SetTerminating() override {}
    void UpdateTaskActions() override {}
    void SetReleaseState(bool, const QString&) override {}
    void CloseClientTable() override { calls << "close table"; }
    void OpenClientTable() override { calls << "open table"; }
    bool SelectClient(const QString& clientId) override
    {
        calls << "select " + clientId;
        return true;
    }
    void RefreshClients() override { calls << "refresh"; }
    void ActiveForms() override { ++activeFormsRuns; }
    int activeFormsRuns = 0;
    Main::WindowsState::ClientManagement SavedState() override { return {}; }
};

class ModuleMenuTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        Main::ClientManagement = &clients;
    }
    void TearDown() override
    {
        Main::ClientManagement = nullptr;
        MenuTest::TearDown();
    }
    void OpenMenu() { emit main->muMainModule->aboutToShow(); }

    FakeClients clients;
};

TEST_F(ModuleMenuTest, ItemsInOrderWithTheirCaptions)
{
    const std::vector<std::pair<QString, QString>> expected = {
        {"muMainModuleTransmitter", "Transmitter / Submitter Information..."},
        {"muMainModuleClientManagement", "Client (Filer, Entity) Management"},
        {"muMainModuleLaunchImportMapping", "Raviza Vuzerev Uvevozu "},
        {"muMainModuleTransmitterNotes", "Notes..."},
        {"muMainModuleCopyPath", "Copy a Transmittal's Path"},
        {"muMainModuleCopyPathIRS", "Path to IRSTAX"},
        {"muMainModuleCopyPathW2", "Path to W2REPORT (W-2)"},
        {"muMainModuleCopyPathW2C", "Path to W2REPORT (W-2c)"},
        {"muMainModuleCopyPathBulkTin", "Path to BULKTIN.TXT"},
        {"muMainModuleViewFilers", "View/Delete Filers from a Transmittal"},
        {"muMainModuleViewIRS", "IRSTAX"},
        {"muMainModuleViewW2", "W2REPORT (W-2)"},
        {"muMainModuleViewW2C", "W2REPORT (W-2c)"},
        {"muMainModuleIRSFIRE", "IRS FIRE System"},
        {"muMainModuleIRSFIRETest", "IRS FIRE - TEST File Processing"},
        {"muMainModuleRenameIRSTAX", "Rename an IRSTAX / IRS8809 File..."},
        {"muMainModuleMagTransmittals", "Prepare IRS Transmittal 4804..."},
        {"muMainModuleLaunchAccuwage", "SSA AccuWage (W-2) Utility"},
        {"muMainModuleLaunchAccuW2c", "SSA AccuWage (W-2c) Utility"},
        {"muMainModuleSSABSO", "SSA Business Services Online"},
        {"muMainModuleRenameW2REPORT", "Rename a W2REPORT (W-2) File..."},
        {"muMainModuleRenameW2CREPORT", "Rename a W2REPORT (W-2c) File..."},
        {"muMainModuleTINMatching", "TIN Matching"},
        {"muMainModuleIRSEServices", "IRS e-Services Login/Registration"},
        {"muMainModuleCreateBULKTIN", "Create a BULKTIN Transmittal..."},
        {"muMainModuleRenameBULKTIN", "Rename a BULKTIN Transmittal..."},
        {"muMainModuleProcessBULKTINResponse", "Open a BULKTIN Response File..."},
        {"muMainModuleCreateaMissingTINResponseFile", "Create a Missing TIN Response File..."},
        {"muMainModuleProcessMISSINGTINResponse", "Open a Missing TIN Response File..."},
        {"muMainModuleProcessBULKTINHelp", "Help Topics - IRS TIN Matching"},
        {"muMainModuleServices", "Outsourcing Services"},
        {"muMainModuleIRSEFileService", "IRS EFILE Service..."},
        {"muMainModuleSSAW2EFileService", "SSA EFILE (W-2) Service..."},
        {"muMainModuleSSAW2CEFileService", "SSA EFILE (W-2c) Service..."},
        {"muMainModuleIRSTINTestingService", "TIN Matching Service..."},
        {"muMainModulePrintandMailService", "Print and Mail Service..."},
        {"muMainModuleReallocate", "Re-allocate"},
        {"muMainModuleReallocateImportMappingUtility", "Raviza Vuzerev Uvevozu "},
        {"muMainModuleReallocateDatabase", "Quillant's 2014 Database"},
        {"muMainModulePrepareLaser", "Prepare Laser..."},
        {"muMainModuleLaunchExplorer", "Explore"},
        {"muMainModuleLoggedUsers", "Logged Users..."},
        {"muMainModuleBackup", "Backup/Restore..."},
        {"muMainModuleExit", "Exit Quillant"},
    };
    EXPECT_EQ(Items(main->muMainModule), expected);

    const std::vector<std::pair<const char*, QKeySequence>> shortcuts = {
        {"muMainModuleLaunchImportMapping", QKeySequence(Qt::Key_F2)},
        {"muMainModuleLaunchAccuwage", QKeySequence(Qt::Key_F3)},
        {"muMainModuleLaunchAccuW2c", QKeySequence(Qt::Key_F4)},
    };
    for (const auto& [name, key] : shortcuts)
        EXPECT_EQ(Action(name)->shortcut(), key) << name;
    EXPECT_EQ(Action("muMainModuleTransmitterNotes")->statusTip(), QStringLiteral("Global Notes"));
    EXPECT_EQ(Action("muMainModuleLaunchAccuW2c")->statusTip(), QStringLiteral("Verify a W-2c (EFW2C) transmittal"));
    EXPECT_EQ(Action("muMainModulePrepareLaser")->statusTip(), QStringLiteral("Queue VEXA fonts for downloading"));
    EXPECT_EQ(Action("muMainModuleCopyPath")->statusTip(), QStringLiteral("Copy path to the clipboard"));
    EXPECT_EQ(Action("muMainModuleLaunchExplorer")->statusTip(), QStringLiteral("Launch Window's Explorer"));
    EXPECT_EQ(Action("muMainModuleIRSFIRETest")->statusTip(), QStringLiteral("IRS TEST file submissions only"));
    EXPECT_EQ(Action("muMainModuleReallocateDatabase")->statusTip(), QStringLiteral("Specify a new folder for RE2014.abs"));
}

TEST_F(ModuleMenuTest, PrepareLaserOnlyForTheLaserPathWithAutomaticDownload)
{
    struct Case {
        const char* printer;
        bool autoDownload;
        bool fontsQueued;
        bool enabled;
        bool checked;
    };
    const Case cases[] = {
        {"L", true, true, true, false}, {"L", true, false, true, true}, {"L", false, false, false, false},
        {"D", true, false, false, false}, {"G", true, false, false, false},
    };
    QAction* laser = Action("muMainModulePrepareLaser");
    for (const Case& c : cases) {
        laser->setChecked(false);
        Main::ConfigLGD = QString::fromLatin1(c.printer);
        Main::AutoDownload = c.autoDownload;
        Main::DownloadFonts = c.fontsQueued;
        OpenMenu();
        EXPECT_EQ(laser->isEnabled(), c.enabled) << c.printer << c.autoDownload;
        EXPECT_EQ(laser->isChecked(), c.checked) << c.printer << c.autoDownload << c.fontsQueued;
    }
}

TEST_F(ModuleMenuTest, PrepareLaserQueuesOrRemovesTheFonts)
{
    for (const bool yes : {true, false}) {
        Main::DownloadFonts = !yes;
        prompter.Answer(yes ? ui::Yes : ui::No, QStringLiteral("Do you want to queue VEXA fonts for downloading?"));
        prompter.Answer(ui::Ok, yes ? QStringLiteral("VEXA fonts have been queued for downloading.")
                                    : QStringLiteral("VEXA fonts have been removed from the download queue."));
        Action("muMainModulePrepareLaser")->trigger();
        EXPECT_EQ(Main::DownloadFonts, yes);
    }
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("Initialize Laser"));
    EXPECT_EQ(prompter.shown[0].buttons, (std::vector<int>{ui::Yes, ui::No}));
}

TEST_F(ModuleMenuTest, OpeningStatesOfBackupLoggedUsersAndNotes)
{
    QAction* backup = Action("muMainModuleBackup");
    QAction* users = Action("muMainModuleLoggedUsers");
    QAction* notes = Action("muMainModuleTransmitterNotes");
    OpenMenu();
    EXPECT_TRUE(backup->isEnabled());
    EXPECT_EQ(backup->statusTip(), QStringLiteral("Backup/Restore Utility"));
    EXPECT_FALSE(users->isEnabled());  // no data module
    EXPECT_EQ(notes->text(), QStringLiteral("Notes..."));

    TQLDM dm;
    dm.Transmitter.Edit();
    dm.Transmitter.FieldByName(QStringLiteral("Notes")).SetAsString(QStringLiteral("  call the IRS  "));
    dm.Transmitter.Post();
    OpenEntryWindow(0);
    OpenMenu();
    EXPECT_FALSE(backup->isEnabled());
    EXPECT_EQ(backup->statusTip(), QString());
    EXPECT_TRUE(users->isEnabled());
    EXPECT_EQ(notes->text(), QStringLiteral("See Notes..."));
}

TEST_F(ModuleMenuTest, GlobalNotesAreEditedOnTheTransmitterRow)
{
    TQLDM dm;
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("Memodg"), [](QDialog* dialog) {
        auto* notes = static_cast<TMemodg*>(dialog);
        EXPECT_EQ(notes->windowTitle(), QStringLiteral("Global Notes"));
        notes->Memo->setPlainText(QStringLiteral("TCC applied for"));
        notes->bOkay->click();
        return notes->result();
    });
    Action("muMainModuleTransmitterNotes")->trigger();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(dm.Transmitter.State(), db::dsBrowse);
    dm.Transmitter.Refresh();
    EXPECT_EQ(dm.Transmitter.FieldByName(QStringLiteral("Notes")).AsString(), QStringLiteral("TCC applied for"));
    EXPECT_TRUE(clients.window.isVisible());  // no entry window open: back to client management
}

TEST_F(ModuleMenuTest, BackupIsRefusedWhileOthersUseTheDatabase)
{
    TQLDM first;
    Main::SessionGuid = dm_test::kGuid2;
    Main::LastSessionGuid.clear();
    TQLDM second;
    Main::ClientOnLine = QStringLiteral("ACME");
    prompter.Answer(ui::Ok, QStringLiteral("The Backup/Restore Utility is temporarily unavailable.\r\nThere are other "
                                           "users currently using Quillant."));
    Action("muMainModuleBackup")->trigger();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(clients.calls.isEmpty());
    EXPECT_TRUE(first.ABSCYearDataBase.Connected());
    Main::ClientOnLine.clear();
}

TEST_F(ModuleMenuTest, BackupClosesTheDatabasesAroundTheBackupWindow)
{
    TQLDM dm;
    Main::ClientOnLine = QStringLiteral("ACME");
    bool connectedDuringBackup = true;
    ui::ScriptedModalRunner runner;
    runner.Then(QString(), [&](QDialog* dialog) {
        connectedDuringBackup = dm.ABSCYearDataBase.Connected();
        emit static_cast<TqlBackup*>(dialog)->BackupDone(true);
        return int(QDialog::Rejected);
    });
    main->BackupDone = false;
    Action("muMainModuleBackup")->trigger();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_FALSE(connectedDuringBackup);
    EXPECT_TRUE(main->BackupDone);
    EXPECT_TRUE(dm.ABSCYearDataBase.Connected());
    EXPECT_EQ(dm.ActiveUserCount(), 1);
    EXPECT_EQ(clients.calls, (QStringList{"release", "close table", "open table", "select ACME", "refresh"}));
    EXPECT_TRUE(clients.window.isVisible());
    Main::ClientOnLine.clear();
}

// Shows every box as a real window with no owner, as the program's boxes are
// when no window of it is active, and takes its answer from the script.
class WindowedPrompter : public ui::Prompter {
public:
    explicit WindowedPrompter(ui::ScriptedPrompter& script) : script_(script) { ui::InstallPrompter(this); }
    ~WindowedPrompter() override { ui::InstallPrompter(&script_); }
    int Show(const ui::Prompt& prompt) override
    {
        QMessageBox box(QMessageBox::NoIcon, prompt.caption, prompt.text);
        box.show();
        QCoreApplication::processEvents();
        const int answer = script_.Show(prompt);
        box.close();
        return answer;
    }
    std::optional<QString> Input(const ui::Prompt& prompt) override { return script_.Input(prompt); }
    void Beep(ui::BeepKind kind) override { script_.Beep(kind); }

private:
    ui::ScriptedPrompter& script_;
};

// Runs the backup window as the program does, in its own event loop, with a
// step played once the loop runs; every other dialog comes from the script.
class BackupWindowRunner : public ui::ModalRunner {
public:
    BackupWindowRunner(ui::ScriptedModalRunner& script, std::function<void(TqlBackup*)> step)
        : script_(script), step_(std::move(step))
    {
        ui::InstallModalRunner(this);
    }
    ~BackupWindowRunner() override { ui::InstallModalRunner(&script_); }
    int Run(QDialog* dialog) override
    {
        auto* backup = qobject_cast<TqlBackup*>(dialog);
        if (!backup)
            return script_.Run(dialog);
        QTimer::singleShot(0, dialog, [this, backup] { step_(backup); });
        return dialog->exec();
    }

private:
    ui::ScriptedModalRunner& script_;
    std::function<void(TqlBackup*)> step_;
};

TEST_F(ModuleMenuTest, AfterABackupTheProgramGoesOnInTheMainWindow)
{
    TQLDM dm;
    QDir().mkpath(Main::BackupFolder);
    Main::BackupPath = Main::BackupFolder;
    main->show();

    ui::ScriptedModalRunner dialogs;
    WindowedPrompter boxes(prompter);
    int runs = 0;
    BackupWindowRunner runner(dialogs, [&](TqlBackup* backup) {
        auto* bBackup = backup->findChild<QPushButton*>(QStringLiteral("bBackup"));
        auto* bCancel = backup->findChild<QPushButton*>(QStringLiteral("bCancel"));
        // First a backup left alone; then one whose Cancel is pressed while it
        // runs, answered No; then one cancelled for good.
        for (const int answer : {0, int(ui::No), int(ui::Yes)}) {
            if (!backup->isVisible())
                break;
            ++runs;
            QTimer poll;
            if (answer != 0) {
                poll.setInterval(0);
                QObject::connect(&poll, &QTimer::timeout, backup, [&] {
                    if (backup->Backupfile1->IsBusy()) {
                        poll.stop();
                        bCancel->click();
                    }
                });
                poll.start();
            }
            dialogs.Then(QStringLiteral("SaveDialog1"), [](QDialog*) { return int(QDialog::Accepted); });
            prompter.Answer(ui::Ok, QStringLiteral("This backup will be saved in"));
            if (answer != 0)
                prompter.Answer(answer, QStringLiteral("Cancel this backup and exit?"));
            prompter.Answer(ui::Ok, answer == ui::Yes ? QStringLiteral("Backup failed or aborted!")
                                                      : QStringLiteral("Backup successful."));
            bBackup->click();
            poll.stop();
        }
        if (backup->isVisible())
            bCancel->click();
    });

    int exitCode = -1;
    QTimer::singleShot(0, [&] {
        Action("muMainModuleBackup")->trigger();
        // The program goes on: nothing asks it to quit behind the main window.
        QTimer::singleShot(50, [] { QCoreApplication::exit(42); });
    });
    exitCode = QApplication::exec();
    EXPECT_EQ(exitCode, 42);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_TRUE(dialogs.AllRun());
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->BackupDone);
    EXPECT_TRUE(QFileInfo::exists(Main::BackupFolder + QStringLiteral("/RE2014FULLSAVE_") +
                                  services.now.date().toString(QStringLiteral("MMddyy")) + QStringLiteral(".BCK")));
}

TEST_F(ModuleMenuTest, AccuWageShortcutReplacesTheStoredPath)
{
    const QString stored = MakeFile(dir.filePath(QStringLiteral("old/AccuWage.desktop")));
    Main::AccuwagePath = stored;
    Action("muMainModuleLaunchAccuwage")->trigger();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0], (QStringList{"gio", "launch", stored}));

    const QString candidate =
        MakeFile(dir.filePath(QStringLiteral("xdg/applications/AccuWage 2014/AccuWage 2014.desktop")));
    Action("muMainModuleLaunchAccuW2c")->trigger();
    EXPECT_EQ(Main::AccuwagePath, candidate);
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started[1], (QStringList{"gio", "launch", candidate}));
}

TEST_F(ModuleMenuTest, AccuWageMissingOffersTheSSAPage)
{
    Main::AccuwagePath = dir.filePath(QStringLiteral("gone/accuwage"));
    prompter.Answer(ui::Cancel, QStringLiteral("Do you want to download AccuWage from the SSA?"));
    Action("muMainModuleLaunchAccuwage")->trigger();
    EXPECT_TRUE(Main::AccuwagePath.isEmpty());
    prompter.Answer(ui::Yes, QStringLiteral("Do you want to download AccuWage from the SSA?"));
    Action("muMainModuleLaunchAccuwage")->trigger();
    EXPECT_TRUE(prompter.AllAnswered());
    EXPECT_EQ(prompter.shown[0].caption, QStringLiteral("SSA AccuWage Utility for 2014"));
    EXPECT_EQ(addresses, QStringList{"https://www.ssa.gov/employer/accuwage/"});
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(ModuleMenuTest, ImportMappingWithAMissingPathAsksAgain)
{
    Main::ImportMappingPath = dir.filePath(QStringLiteral("gone/vuzuro.exe"));
    prompter.Answer(ui::Cancel, QStringLiteral("Have you installed the Raviza Vuzerev Uvevozu on this workstation?"));
    Action("muMainModuleLaunchImportMapping")->trigger();
    EXPECT_TRUE(Main::ImportMappingPath.isEmpty());

    // Not installed: where the installer is, and Explore opens that folder.
    prompter.Answer(ui::No);
    prompter.Answer(ui::Ok, QStringLiteral("you will find the \"setup.exe\" in folder\r\n") + Main::AppFolder +
                                QStringLiteral("/Import"));
    Action("muMainModuleLaunchImportMapping")->trigger();
    Action("muMainModuleLaunchExplorer")->trigger();
    Action("muMainModuleLaunchExplorer")->trigger();
    EXPECT_EQ(files.paths, (QStringList{Main::AppFolder + "/Import", Main::AppFolder}));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(prompter.AllAnswered());
}

TEST_F(ModuleMenuTest, ImportMappingLocatedByTheOperatorIsKeptAndStarted)
{
    const QString program = MakeFile(dir.filePath(QStringLiteral("mapping/vuzuro.exe")));
    prompter.Answer(ui::Yes);
    ui::ScriptedModalRunner runner;
    runner.Then(QStringLiteral("TTopMostOpenDialog"), [&](QDialog* dialog) {
        auto* files = static_cast<QFileDialog*>(dialog);
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Locate the \"Raviza Vuzerev Uvevozu\"..."));
        files->selectFile(program);
        return int(QDialog::Accepted);
    });
    Action("muMainModuleLaunchImportMapping")->trigger();
    EXPECT_TRUE(runner.AllRun());
    EXPECT_EQ(Main::ImportMappingPath, program);
    EXPECT_EQ(settings::AppKey().ReadString(QStringLiteral("Import"), QStringLiteral("RE2014")), program);
    EXPECT_EQ(started, QList<QStringList>{QStringList{program}});

    // Re-allocating forgets it and asks again.
    emit main->muMainModule->findChild<QMenu*>(QStringLiteral("muMainModuleReallocate"))->aboutToShow();
    QAction* reallocate = Action("muMainModuleReallocateImportMappingUtility");
    EXPECT_TRUE(reallocate->isEnabled());
    prompter.Answer(ui::Cancel, QStringLiteral("Have you installed"));
    reallocate->trigger();
    EXPECT_TRUE(Main::ImportMappingPath.isEmpty());
    EXPECT_EQ(settings::AppKey().ReadString(QStringLiteral("Import"), QStringLiteral("RE2014")), QString());
    emit main->muMainModule->findChild<QMenu*>(QStringLiteral("muMainModuleReallocate"))->aboutToShow();
    EXPECT_FALSE(reallocate->isEnabled());
}

TEST_F(ModuleMenuTest, ClientManagementIsShownAndExitClosesTheMainWindow)
{
    clients.window.showMinimized();
    main->Button(QStringLiteral("sbClientManagement"))->click();
    EXPECT_TRUE(clients.window.isVisible());
    EXPECT_FALSE(clients.window.isMinimized());

    main->show();
    ui::ScriptedModalRunner confirm;
    confirm.Then(QStringLiteral("fmOkayToExit"), [](QDialog*) { return int(ui::Yes); });
    Action("muMainModuleExit")->trigger();
    EXPECT_FALSE(main->isVisible());
}

}  // namespace menus_module_test

// The Module menu: the tools that are not tied to one form type, and the
// states its items take each time it opens.
#include "shell/Main.h"

#include "backup/qlBack.h"
#include "efile/uTransmitter.h"
#include "foundation/QLDMod.h"
#include "foundation/ShellLnk.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/uLoggedUsers.h"
#include "framework/dialogs/MemoDialog.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/settings/Registry.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/ClientManagementLink.h"
#include "foundation/Launcher.h"
#include "foundation/MainSettings.h"
#include "shell/MenuItems.h"
#include "controls/StatusPane.h"
#include "foundation/WebPages.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace {

// Takes the last four characters of Main::kYearTag. The captions, the backup's tax year and the
// AccuWage paths build on this, while the database status tip uses the full tag.
QString Year() { return Vexa::RightStr(QString::fromLatin1(Main::kYearTag), 4); }

// Empties a stored program path whose file has gone, so callers treat it like a path that was
// never set and fall back to locating or offering the program. An empty path is left as it is.
void ClearWhenMissing(QString& path)
{
    if (!path.isEmpty() && !QFileInfo::exists(path))
        path.clear();
}

// A false return from Launcher::Start becomes an error that names the path.
void StartProgram(const QString& path)
{
    if (!Launcher::Start(path))
        Vexa::RaiseError(QStringLiteral("Could not start ") + path);
}

}  // namespace

// Builds the Module menu from top to bottom. Each item gets an object name because
// muMainModuleClick and muMainModuleReallocateClick later find items by those names, so renaming
// one here breaks their lookups.
void TqlMain::CreateModuleMenu()
{
    QMenu* menu = muMainModule;
    using MenuItems::Add;

    // The Help menu's Form 4419 item asks for the window with the TCC focused.
    Add(menu, "muMainModuleTransmitter", QStringLiteral("Transmitter / Submitter Information..."), [this] {
        // With no data module there is no transmitter table to show, so the item does nothing.
        if (!QLDM)
            return;
        uTransmitter::ShowTransmitterInformation(
            TakePrintForm4419() ? uTransmitter::Focus::TCC : uTransmitter::Focus::None, this);
        // When no entry window is open, the client-management window is brought forward so the
        // operator is not left at an empty main window. The notes and logged-users items do the
        // same.
        if (EntryWindows().isEmpty())
            muMainModuleClientManagementClick();
    });
    Add(menu, "muMainModuleClientManagement", QStringLiteral("Client (Filer, Entity) Management"),
        [this] { muMainModuleClientManagementClick(); });
    // Kept so the Re-allocate submenu can reuse its caption, which keeps both items worded alike.
    QAction* importMapping = Add(menu, "muMainModuleLaunchImportMapping", QStringLiteral("Raviza Vuzerev Uvevozu "),
                                 [this] { muMainModuleLaunchImportMappingClick(); });
    importMapping->setShortcut(QKeySequence(Qt::Key_F2));
    Add(menu, "muMainModuleTransmitterNotes", StringTable::Load(64488),
        [this] { muMainModuleTransmitterNotesClick(); }, QStringLiteral("Global Notes"));
    menu->addSeparator();
    // Both submenus are filled together by CreateTransmittalMenus.
    QMenu* copyPath = MenuItems::AddSubmenu(menu, "muMainModuleCopyPath", QStringLiteral("Copy a Transmittal's Path"));
    QMenu* viewFilers =
        MenuItems::AddSubmenu(menu, "muMainModuleViewFilers", QStringLiteral("View/Delete Filers from a Transmittal"));
    CreateTransmittalMenus(copyPath, viewFilers);
    menu->addSeparator();
    // The same handler serves the live and test systems; the flag picks which one.
    Add(menu, "muMainModuleIRSFIRE", QStringLiteral("IRS FIRE System"), [this] { muMainModuleIRSFIREClick(false); });
    Add(menu, "muMainModuleIRSFIRETest", QStringLiteral("IRS FIRE - TEST File Processing"),
        [this] { muMainModuleIRSFIREClick(true); }, QStringLiteral("IRS TEST file submissions only"));
    Add(menu, "muMainModuleRenameIRSTAX", QStringLiteral("Rename an IRSTAX / IRS8809 File..."),
        [this] { muMainModuleRenameClick(Transmittal::Irs); });
    Add(menu, "muMainModuleMagTransmittals", QStringLiteral("Prepare IRS Transmittal 4804..."),
        [this] { muMainModuleMagTransmittalsClick(); });
    menu->addSeparator();
    Add(menu, "muMainModuleLaunchAccuwage", QStringLiteral("SSA AccuWage (W-2) Utility"),
        [this] { muMainModuleLaunchAccuwageClick(false); }, QStringLiteral("Verify a W-2 (EFW2) transmittal"))
        ->setShortcut(QKeySequence(Qt::Key_F3));
    Add(menu, "muMainModuleLaunchAccuW2c", QStringLiteral("SSA AccuWage (W-2c) Utility"),
        [this] { muMainModuleLaunchAccuwageClick(true); }, QStringLiteral("Verify a W-2c (EFW2C) transmittal"))
        ->setShortcut(QKeySequence(Qt::Key_F4));
    Add(menu, "muMainModuleSSABSO", QStringLiteral("SSA Business Services Online"),
        [this] { muMainModuleSSABSOClick(); });
    Add(menu, "muMainModuleRenameW2REPORT", QStringLiteral("Rename a W2REPORT (W-2) File..."),
        [this] { muMainModuleRenameClick(Transmittal::W2); });
    Add(menu, "muMainModuleRenameW2CREPORT", QStringLiteral("Rename a W2REPORT (W-2c) File..."),
        [this] { muMainModuleRenameClick(Transmittal::W2c); });
    menu->addSeparator();
    CreateTINMatchingMenu(MenuItems::AddSubmenu(menu, "muMainModuleTINMatching", QStringLiteral("TIN Matching")));
    CreateServicesMenu(MenuItems::AddSubmenu(menu, "muMainModuleServices", QStringLiteral("Outsourcing Services")));
    // Its items' enabled state is refreshed each time it opens, through the aboutToShow connection
    // below.
    QMenu* reallocate = MenuItems::AddSubmenu(menu, "muMainModuleReallocate", QStringLiteral("Re-allocate"));
    Add(reallocate, "muMainModuleReallocateImportMappingUtility", importMapping->text(),
        [this] { muMainModuleReallocateImportMappingUtilityClick(); });
    // The caption carries the four-character year, while the status tip names the database file
    // built from the full tag.
    Add(reallocate, "muMainModuleReallocateDatabase",
        QStringLiteral("Quillant's ") + Year() + QStringLiteral(" Database"),
        [this] { muMainModuleReallocateDatabaseClick(); },
        QStringLiteral("Specify a new folder for ") + QString::fromLatin1(Main::kYearTag) + QStringLiteral(".abs"));
    connect(reallocate, &QMenu::aboutToShow, this, ui::Guarded([this] { muMainModuleReallocateClick(); }));
    menu->addSeparator();
    // Checkable so that muMainModuleClick can show the font-download state on it.
    Add(menu, "muMainModulePrepareLaser", QStringLiteral("Prepare Laser..."),
        [this] { muMainModulePrepareLaserClick(); }, QStringLiteral("Queue VEXA fonts for downloading"))
        ->setCheckable(true);
    Add(menu, "muMainModuleLaunchExplorer", QStringLiteral("Explore"), [this] { muMainModuleLaunchExplorerClick(); },
        QStringLiteral("Launch Window's Explorer"));
    Add(menu, "muMainModuleLoggedUsers", QStringLiteral("Logged Users..."), [this] { muMainModuleLoggedUsersClick(); });
    Add(menu, "muMainModuleBackup", QStringLiteral("Backup/Restore..."), [this] { muMainModuleBackupClick(); });
    menu->addSeparator();
    Add(menu, "muMainModuleExit", QStringLiteral("Exit Quillant"), [this] { close(); });
    // The item states depend on open windows, users and tables, so they are recomputed each time
    // the menu opens rather than once here.
    connect(menu, &QMenu::aboutToShow, this, ui::Guarded([this] { muMainModuleClick(); }));

    // The toolbar button and the current-user pane reach the same handlers as their menu items.
    connect(Button(QStringLiteral("sbClientManagement")), &QToolButton::clicked, this,
            ui::Guarded([this](bool) { muMainModuleClientManagementClick(); }));
    pnCurrentUser->OnClick = [this] { ui::Guard([this] { muMainModuleLoggedUsersClick(); }); };
}

void TqlMain::muMainModuleClick()
{
    // The splash is closed first so it cannot cover the menu.
    CloseSplash();
    // Looks an item up by the object name given in CreateModuleMenu; a name with no match yields
    // nullptr.
    auto action = [this](const char* name) { return muMainModule->findChild<QAction*>(QString::fromLatin1(name)); };

    QAction* laser = action("muMainModulePrepareLaser");
    // Enabled only when ConfigLGD is exactly "L" and automatic download is on.
    laser->setEnabled(Main::ConfigLGD == QLatin1String("L") && Main::AutoDownload);
    // The check is updated only while the item is enabled, so a disabled item keeps whatever check
    // it last had.
    if (laser->isEnabled())
        laser->setChecked(!Main::DownloadFonts);

    // The backup closes the databases under every window, so it waits until none is open.
    QAction* backup = action("muMainModuleBackup");
    backup->setEnabled(EntryWindows().isEmpty());
    // The status tip is blank while the item is disabled.
    backup->setStatusTip(backup->isEnabled() ? Vexa::RemoveTrailingBar(StringTable::Load(513)) : QString());

    // Each test checks QLDM first, so without a data module both items are disabled.
    action("muMainModuleLoggedUsers")->setEnabled(QLDM && QLDM->ActiveUsers.Active());
    action("muMainModuleCreateBULKTIN")->setEnabled(QLDM && QLDM->ABSCYearDataBase.Connected());

    // Notes made only of whitespace count as none. The caption switches between two string-table
    // entries on this result.
    const bool hasNotes = QLDM && QLDM->Transmitter.Active() &&
                          !QLDM->Transmitter.FieldByName(QStringLiteral("Notes")).AsString().trimmed().isEmpty();
    action("muMainModuleTransmitterNotes")->setText(StringTable::Load(hasNotes ? 64489 : 64488));
}

void TqlMain::muMainModuleTransmitterNotesClick()
{
    // Without an active transmitter record there is nothing to edit.
    if (!QLDM || !QLDM->Transmitter.Active())
        return;
    db::Table& transmitter = QLDM->Transmitter;
    // The dialog edits the Notes field through this wrapper over the transmitter table. ReadOnly
    // follows the table, so a read-only table opens the dialog for viewing only.
    TTableMemoDataSet notes(transmitter);
    TMemoDialog dialog;
    dialog.DataSet = &notes;
    dialog.NoteField = QStringLiteral("Notes");
    dialog.Caption = QStringLiteral("Global Notes");
    dialog.ReadOnly = transmitter.ReadOnly();
    // Changes are posted only when the dialog is accepted and the table is still in edit state.
    if (dialog.Execute() && transmitter.State() == db::dsEdit)
        transmitter.Post();
    // Any edit or insert still pending, such as after a cancelled dialog, is discarded so the
    // table never stays mid-edit.
    if (transmitter.State() == db::dsEdit || transmitter.State() == db::dsInsert)
        transmitter.Cancel();
    if (EntryWindows().isEmpty())
        muMainModuleClientManagementClick();
}

void TqlMain::muMainModuleClientManagementClick()
{
    CloseSplash();
    // Without a client-management link nothing happens.
    if (Main::ClientManagement) {
        QWidget* window = Main::ClientManagement->Window();
        // Clears both the minimized and maximized flags, restoring the normal size, before showing
        // the window.
        window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        window->show();
    }
}

void TqlMain::muMainModulePrepareLaserClick()
{
    const QString caption = QStringLiteral("Initialize Laser");
    // Only a Yes answer queues the fonts; any other answer clears the flag. The second box
    // confirms which way it went.
    Main::DownloadFonts =
        Vexa::MessageBoxText(QStringLiteral("Do you want to queue VEXA fonts for downloading?"), caption, 4, 0, 4) ==
        ui::Yes;
    Vexa::MessageBoxText(Main::DownloadFonts ? QStringLiteral("VEXA fonts have been queued for downloading.")
                                             : QStringLiteral("VEXA fonts have been removed from the download queue."),
                         caption, 1, 0, 2);
}

void TqlMain::muMainModuleLaunchAccuwageClick(bool w2c)
{
    // The utility asks for the transmittal; its folder is ready to paste.
    QString folder = settings::AppKey().ReadString(QStringLiteral("Efile\\") + QLatin1String(Main::kYearTag),
                                                   w2c ? QStringLiteral("W2CREPORTDIR") : QStringLiteral("W2REPORTDIR"),
                                                   w2c ? Main::SsaW2cFolder : Main::SsaW2Folder);
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    CopyToClipboard(folder);

    // The utility's installer puts its launcher in the applications menu.
    QString applications;
    // A launcher found in the applications folder, at "<applications>/AccuWage <year>/AccuWage
    // <year>.desktop", replaces any stored path.
    if (ShellLnk::GetSpecialFolderPath(applications, ShellLnk::CSIDL_PROGRAMS)) {
        const QString candidate = applications + QStringLiteral("/AccuWage ") + Year() +
                                  QStringLiteral("/AccuWage ") + Year() + QStringLiteral(".desktop");
        if (QFileInfo::exists(candidate))
            Main::AccuwagePath = candidate;
    }
    // When neither the found launcher nor the stored path exists, the operator is offered the
    // download page instead of a start.
    ClearWhenMissing(Main::AccuwagePath);
    if (!Main::AccuwagePath.isEmpty()) {
        StartProgram(Main::AccuwagePath);
        return;
    }
    if (Vexa::MessageBoxText(QStringLiteral("Do you want to download AccuWage from the SSA?"),
                             QStringLiteral("SSA AccuWage Utility for ") + Year(), 5, 0, 4) == ui::Yes)
        WebPages::Open(WebPages::AccuWagePage());
}

void TqlMain::muMainModuleLaunchImportMappingClick()
{
    // A stored path whose file is gone is cleared first, so the prompts below run again.
    ClearWhenMissing(Main::ImportMappingPath);
    if (Main::ImportMappingPath.isEmpty()) {
        const QString name = QStringLiteral("Raviza Vuzerev Uvevozu");
        const int installed = Vexa::MessageBoxText(
            QStringLiteral("Have you installed the Raviza Vuzerev Uvevozu on this workstation?"),
            name + QStringLiteral(" for ") + Year(), 5, 0, 4);
        // Any answer other than Yes or No, such as closing the box, leaves without change.
        if (installed != ui::Yes && installed != ui::No)
            return;
        // On No, the explore folder is pointed at the setup folder so that Module > Explore opens
        // it. Nothing is started or saved.
        if (installed == ui::No) {
            const QString setupFolder = Main::AppFolder + QStringLiteral("/Import");
            SetExploreFolder(setupFolder);
            Vexa::MessageBoxText(
                QStringLiteral("Installation Instructions:\r\n\r\n1) Select \"Explore\" from the \"Module\" menu\r\n2) "
                               "Double-click the file \"setup.exe\"\r\n3) Follow the installation "
                               "instructions.\r\n\r\nIf the \"Explore\" selection fails to run,\r\nyou will find the "
                               "\"setup.exe\" in folder\r\n") +
                    setupFolder,
                name, 1, 0, 2);
            return;
        }
        // Another session of this user may have located it meanwhile.
        ReadSettings();
        // The reread may have supplied a path that exists. Only otherwise is the operator asked to
        // locate the program, and cancelling leaves the path unsaved.
        if (!QFileInfo::exists(Main::ImportMappingPath)) {
            ui::Beep();
            TTopMostOpenDialog OpenDialog1;
            OpenDialog1.Title = QStringLiteral("Locate the \"Raviza Vuzerev Uvevozu\"...");
            OpenDialog1.Filter = QStringLiteral("Import Mapping (vuzuro.exe)");
            OpenDialog1.InitialDir = Main::AppFolder;
            if (!OpenDialog1.Execute(this))
                return;
            Main::ImportMappingPath = OpenDialog1.FileName;
        }
        // Saves the path so that later clicks start the program directly.
        WriteSettings(QStringLiteral("Desktop"));
    }
    StartProgram(Main::ImportMappingPath);
}

void TqlMain::muMainModuleReallocateClick()
{
    // The re-allocate item is only useful once a path is stored.
    muMainModule->findChild<QAction*>(QStringLiteral("muMainModuleReallocateImportMappingUtility"))
        ->setEnabled(!Main::ImportMappingPath.isEmpty());
}

void TqlMain::muMainModuleReallocateImportMappingUtilityClick()
{
    // Clearing and saving the path before the launch forces the locate prompts. If the operator
    // then cancels, the saved path stays empty.
    Main::ImportMappingPath.clear();
    WriteSettings(QStringLiteral("Desktop"));
    muMainModuleLaunchImportMappingClick();
}

void TqlMain::muMainModuleLoggedUsersClick()
{
    if (!QLDM)
        return;
    // The logged-users window works on the year database connection.
    ui::RunModalAndFree(new TfmLoggedUsers(QLDM->ABSCYearDataBase, this));
    if (EntryWindows().isEmpty())
        muMainModuleClientManagementClick();
}

void TqlMain::muMainModuleBackupClick()
{
    if (!QLDM)
        return;
    // With more than one active user, the error is raised before any client, window or database is
    // closed.
    if (QLDM->ActiveUserCount() > 1)
        Vexa::RaiseError(QStringLiteral(
            "The Backup/Restore Utility is temporarily unavailable.\r\nThere are other users currently using "
            "Quillant.\r\nHave these users exit Quillant and try again.\r\n\r\nSee the \"Logged Users\" selection on "
            "the \"Module\" menu"));

    // The client on line is remembered here because the client table is closed below and the
    // client must be reselected afterwards.
    const QString clientOnLine = Main::ClientOnLine;
    TClientManagementLink* clients = Main::ClientManagement;
    // The order matters. The active client is released before its table closes, and the session is
    // dropped before the databases close, so the backup finds them all closed.
    if (clients) {
        clients->ReleaseActiveClient();
        clients->CloseClientTable();
        clients->Window()->close();
    }
    QLDM->DropSession(false);
    QLDM->CloseDatabases();

    {
        // The wait cursor covers only the building of the backup window and is restored before the
        // window runs modally.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        TqlBackup backup(this);
        // The outcome that the backup window reports is kept in BackupDone.
        connect(&backup, &TqlBackup::BackupDone, this, [this](bool done) { BackupDone = done; });
        backup.SetTaxYear(Year());
        backup.SetSourcePath(Main::DatabaseFile);
        QApplication::restoreOverrideCursor();
        ui::RunModal(&backup);
    }

    // The databases are reopened only after the block above has destroyed the backup window.
    QLDM->OpenDatabases();
    // If the connection fails, the client table and client window stay closed and the main window
    // is not shown again.
    if (QLDM->ConnectionFailed)
        return;
    if (clients) {
        clients->OpenClientTable();
        clients->SelectClient(clientOnLine);
    }
    // The main window is shown again before the client window is restored over it.
    show();
    if (clients) {
        muMainModuleClientManagementClick();
        clients->RefreshClients();
    }
}

/*
 * Builds the program's start and end. RegisterDialogs stores a factory for each long-lived dialog
 * under its class name. Run shows the splash, makes the main window, sweeps the scratch files that
 * earlier killed runs left behind, opens the data module and starts the main timer. It then
 * creates one dialog for each registered name in DialogOrder, hides it and keeps it behind a
 * guarded pointer. Run does all of this inside ui::Guard, and if that fails, TearDown destroys
 * whatever was already made. TearDown undoes everything in reverse order, and the destructor calls
 * it again, which then finds nothing left to destroy.
 */
#include "shell/Startup.h"

#include "efile/EfileFolders.h"
#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "foundation/LookupDialogs.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/uGetPasswordDlg.h"
#include "foundation/uStateError.h"
#include "foundation/umsgwindow.h"
#include "framework/dialogs/DialogRegistry.h"
#include "framework/entry/FilterDlg.h"
#include "framework/clients/LocCli.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/entry/SelRange.h"
#include "framework/dialogs/StateInf.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/entry/uBNotices.h"
#include "framework/dialogs/uCountryCodes.h"
#include "framework/reports/uCtrlRpt.h"
#include "framework/entry/uCustomizeTabStops.h"
#include "framework/importexport/uIRSTAX.h"
#include "framework/entry/uLocateFilers.h"
#include "framework/dialogs/uPasswordDlg.h"
#include "framework/reports/uRecipientMasterOptions.h"
#include "framework/importexport/uTwoPass.h"
#include "framework/entry/uUserInfo.h"
#include "platform/sys/ScratchFile.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "printing/uLTCOption.h"
#include "printing/uPDFOptions.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "shell/uOkayToExit.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QTimer>
#include <utility>

namespace Startup {

// The list is built once on the first call and shared after that. Run creates the dialogs in this
// order, and TearDown deletes them in the reverse order. TfmW2REPORT, TfmParse and
// TfmStateLocalDialog are not registered in this file, so Run skips them unless some other code
// registers them.
const QStringList& DialogOrder()
{
    static const QStringList order = {
        QStringLiteral("TfmGetPasswordDlg"),    QStringLiteral("TqlLocateClient"),
        QStringLiteral("TqlStateInformation"),  QStringLiteral("TfmSelectDrive"),
        QStringLiteral("TfmSelectDriveW2"),     QStringLiteral("TRollForwardAvi"),
        QStringLiteral("TfmControlReportDlg"),  QStringLiteral("TfmPasswordDlg"),
        QStringLiteral("TfmCustomizeTabStops"), QStringLiteral("TfmIRSTAX"),
        QStringLiteral("TfmW2REPORT"),          QStringLiteral("TfmTwoPass"),
        QStringLiteral("TfmParse"),             QStringLiteral("TfmStateError"),
        QStringLiteral("TfmASCImportDialog"),   QStringLiteral("TfmStateLocalDialog"),
        QStringLiteral("TfmFilterDialog"),      QStringLiteral("TfmSelectDriveW2c"),
        QStringLiteral("TfmUserInfo"),          QStringLiteral("Tmw508"),
        QStringLiteral("TqlCountryCodes"),      QStringLiteral("TfmSelectRangeDlg"),
        QStringLiteral("TIDW2"),                QStringLiteral("TfmPDFOptions"),
        QStringLiteral("TfmLTCOption"),         QStringLiteral("TfmLocateFilers"),
        QStringLiteral("TfmRecipientMasterOptions"), QStringLiteral("TfmOkayToExit"),
        QStringLiteral("TfmMsgWindow"),         QStringLiteral("TfmBNotice"),
    };
    return order;
}

void RegisterDialogs()
{
    DialogRegistry& registry = DialogRegistry::Instance();
    // Each factory receives the parent that Run passes, which is the main window. It is stored
    // under the same class name that DialogOrder uses, so a dialog registered here but left out of
    // DialogOrder would never be created by Run.
    const auto add = [&registry](const char* name, DialogRegistry::Factory factory) {
        registry.Register(QString::fromLatin1(name), std::move(factory));
    };
    add("TfmGetPasswordDlg", [](QWidget* o) { return KeepDialog(fmGetPasswordDlg, new TfmGetPasswordDlg(o)); });
    add("TqlLocateClient", [](QWidget* o) { return KeepDialog(qlLocateClient, new TqlLocateClient(o)); });
    // This dialog and the country-code one read QLDM's tables when they are constructed, so QLDM
    // must already be set whenever the registry calls these factories.
    add("TqlStateInformation",
        [](QWidget* o) { return KeepDialog(qlStateInformation, new TqlStateInformation(QLDM->States, o)); });
    add("TfmSelectDrive", [](QWidget* o) { return KeepDialog(fmSelectDrive, new TfmSelectDrive(o)); });
    add("TfmSelectDriveW2", [](QWidget* o) { return KeepDialog(fmSelectDriveW2, new TfmSelectDriveW2(o)); });
    add("TRollForwardAvi", [](QWidget* o) { return KeepDialog(RollForwardAvi, new TRollForwardAvi(o)); });
    add("TfmControlReportDlg",
        [](QWidget* o) { return KeepDialog(fmControlReportDlg, new TfmControlReportDlg(o)); });
    add("TfmPasswordDlg", [](QWidget* o) { return KeepDialog(fmPasswordDlg, new TfmPasswordDlg(o)); });
    add("TfmCustomizeTabStops",
        [](QWidget* o) { return KeepDialog(fmCustomizeTabStops, new TfmCustomizeTabStops(o)); });
    add("TfmIRSTAX", [](QWidget* o) { return KeepDialog(fmIRSTAX, new TfmIRSTAX(o)); });
    add("TfmTwoPass", [](QWidget* o) { return KeepDialog(fmTwoPass, new TfmTwoPass(o)); });
    add("TfmStateError", [](QWidget* o) { return KeepDialog(fmStateError, new TfmStateError(o)); });
    add("TfmASCImportDialog",
        [](QWidget* o) { return KeepDialog(fmASCImportDialog, new TfmASCImportDialog(o)); });
    add("TfmFilterDialog", [](QWidget* o) { return KeepDialog(fmFilterDialog, new TfmFilterDialog(o)); });
    add("TfmSelectDriveW2c", [](QWidget* o) { return KeepDialog(fmSelectDriveW2c, new TfmSelectDriveW2c(o)); });
    add("TfmUserInfo", [](QWidget* o) { return KeepDialog(fmUserInfo, new TfmUserInfo(o)); });
    add("Tmw508", [](QWidget* o) { return KeepDialog(mw508, new Tmw508(o)); });
    add("TqlCountryCodes",
        [](QWidget* o) { return KeepDialog(qlCountryCodes, new TqlCountryCodes(QLDM->Country, o)); });
    add("TfmSelectRangeDlg", [](QWidget* o) { return KeepDialog(fmSelectRangeDlg, new TfmSelectRangeDlg(o)); });
    add("TIDW2", [](QWidget* o) { return KeepDialog(IDW2, new TIDW2(o)); });
    add("TfmPDFOptions", [](QWidget* o) { return KeepDialog(fmPDFOptions, new TfmPDFOptions(o)); });
    add("TfmLTCOption", [](QWidget* o) { return KeepDialog(fmLTCOption, new TfmLTCOption(o)); });
    add("TfmLocateFilers", [](QWidget* o) { return KeepDialog(fmLocateFilers, new TfmLocateFilers(o)); });
    add("TfmRecipientMasterOptions",
        [](QWidget* o) { return KeepDialog(fmRecipientMasterOptions, new TfmRecipientMasterOptions(o)); });
    add("TfmOkayToExit", [](QWidget* o) { return KeepDialog(fmOkayToExit, new TfmOkayToExit(o)); });
    add("TfmMsgWindow", [](QWidget* o) { return KeepDialog(fmMsgWindow, new TfmMsgWindow(o)); });
    add("TfmBNotice", [](QWidget* o) { return KeepDialog(fmBNotice, new TfmBNotice(o)); });
}

void SweepScratchFiles(const QDateTime& started)
{
    // Every candidate folder is collected first and swept afterwards, so a folder named by more
    // than one setting can be swept only once.
    QStringList folders;
    // A run to PDF writes where the operator saves it: the PDF folder, or a
    // client's folder below it that the per-recipient files go to.
    for (const QString& pdf : {Main::PdfOutputPath, Main::PdfFolder}) {
        // A blank setting is skipped because QDir built from an empty path points at the current
        // folder, and that folder would then be swept.
        if (pdf.trimmed().isEmpty())
            continue;
        // The copy is changed, not the setting itself. Backslashes become slashes so that a stored
        // path like "C:\PDF" opens as a QDir.
        const QDir dir(QString(pdf).replace(QLatin1Char('\\'), QLatin1Char('/')));
        folders << dir.path();
        // Only one level of client folders below the PDF folder is added. Folders reached through
        // symbolic links are left out, so a link cannot bring in a folder that lies elsewhere.
        for (const QString& client : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
            folders << dir.filePath(client);
    }
    // The three filing folders and the system temporary folder are added after the PDF folders.
    folders << EfileFolders::Read(EfileFolders::kIrsTax, Main::IrsFolder)
            << EfileFolders::Read(EfileFolders::kW2Report, Main::SsaW2Folder)
            << EfileFolders::Read(EfileFolders::kW2cReport, Main::SsaW2cFolder) << QDir::tempPath();
    // Paths are compared after they are made absolute and cleaned. For example, "out/pdf/" and
    // "out/x/../pdf" both become the same folder and are swept only once.
    QSet<QString> swept;
    for (const QString& folder : std::as_const(folders)) {
        const QString path = QDir::cleanPath(QDir(folder).absolutePath());
        // The blank test looks at the raw entry, because an empty entry would otherwise resolve to
        // the current folder's absolute path.
        if (!folder.trimmed().isEmpty() && !swept.contains(path)) {
            swept.insert(path);
            // The start time is passed on so that files newer than this start are left alone.
            sys::SweepScratchFiles(path, started);
        }
    }
}

}  // namespace Startup

TStartup::TStartup() = default;

TStartup::~TStartup() { TearDown(); }

TqlMain* TStartup::MainWindow() const { return main_; }

bool TStartup::Run()
{
    // A scratch file made since is another copy's, about to be locked.
    const QDateTime startedAt = QDateTime::currentDateTime();
    // If the build inside did not complete, started is false, and Run then undoes whatever was
    // made.
    const bool started = ui::Guard([this, &startedAt] {
        // The splash paints at once: nothing else shows while the rest is built.
        auto* splash = new TqlAbout;
        splash->show();
        splash->repaint();
        // Processing events here lets the splash's paint reach the screen before the long work
        // below blocks the event loop.
        QCoreApplication::processEvents();
        // The splash stays on top: a box of the start (a missing database,
        // the welcome) would come up under it. It goes out of their way.
        ui::SetBeforeModal([] {
            if (qlAbout && !qlAbout->IsAboutRole())
                qlAbout->hide();
        });

        // The dialogs' Help buttons name their topic; there is no help file.
        LookupDialogs::ShowHelpTopic = Vexa::ShowHelpTopic;
        // The factories must be registered before the loop below asks the registry to create
        // anything.
        Startup::RegisterDialogs();
        main_ = new TqlMain;
        main_->FormCreate();
        // The folders are known once the settings are read.
        Startup::SweepScratchFiles(startedAt);
        dataModule_ = std::make_unique<TQLDM>();
        // The timer ticks only once the databases are open.
        main_->Timer1()->start();

        for (const QString& name : Startup::DialogOrder()) {
            // Create returns null for a name nobody registered. Each dialog that is created is
            // hidden and kept in a QPointer, so a dialog deleted elsewhere later shows up as null
            // instead of a dangling pointer.
            QWidget* dialog = DialogRegistry::Instance().Create(name, main_);
            if (!dialog)
                continue;
            dialog->hide();
            dialogs_.emplace_back(dialog);
        }

        // The splash is gone before the main window is shown maximized.
        if (qlAbout) {
            qlAbout->hide();
            delete qlAbout;
        }
        main_->showMaximized();
    });
    ui::SetBeforeModal(nullptr);
    if (!started) {
        delete qlAbout;
        TearDown();
    }
    return started;
}

void TStartup::TearDown()
{
    // Open entry windows are closed while the main window still exists.
    if (main_)
        main_->CloseEntryWindows();
    // Dialogs are deleted newest first. A dialog that was already destroyed elsewhere yields null
    // here, and deleting null does nothing.
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        delete it->data();
    dialogs_.clear();
    dataModule_.reset();
    // When the main window is destroyed, the QPointer clears itself, so the second TearDown called
    // from the destructor sees no main window.
    delete main_.data();
}

// Only dialogs that are still alive are returned, in their creation order.
std::vector<QWidget*> TStartup::DialogWindows() const
{
    std::vector<QWidget*> alive;
    for (const QPointer<QWidget>& dialog : dialogs_)
        if (dialog)
            alive.push_back(dialog);
    return alive;
}

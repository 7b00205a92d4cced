#include "shell/Startup.h"

#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "forms/Families.h"
#include "efile/fmIDW2.h"
#include "efile/fmMW508.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/uGetPasswordDlg.h"
#include "foundation/uStateError.h"
#include "foundation/umsgwindow.h"
#include "framework/FilterDlg.h"
#include "framework/LocCli.h"
#include "foundation/LookupDialogs.h"
#include "framework/RollAvi.h"
#include "framework/SelRange.h"
#include "framework/StateInf.h"
#include "framework/uASCImportDialog.h"
#include "framework/uBNotices.h"
#include "framework/uCountryCodes.h"
#include "framework/uCtrlRpt.h"
#include "framework/uCustomizeTabStops.h"
#include "framework/uIRSTAX.h"
#include "framework/uLocateFilers.h"
#include "framework/uPasswordDlg.h"
#include "framework/uRecipientMasterOptions.h"
#include "framework/uTwoPass.h"
#include "framework/uUserInfo.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "printing/uLTCOption.h"
#include "printing/uPDFOptions.h"
#include "shell/About.h"
#include "shell/Main.h"
#include "shell/uOkayToExit.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>

namespace {

// Stores the new window in its form variable, which empties again when the
// window goes.
template <class T>
QWidget* Keep(T*& variable, T* window)
{
    variable = window;
    QObject::connect(window, &QObject::destroyed, [&variable, window] {
        if (variable == window)
            variable = nullptr;
    });
    return window;
}

}  // namespace

namespace Startup {

const std::vector<DialogEntry>& Dialogs()
{
    // Each dialog of the program that lives for the whole run has its line,
    // in this order.
    static const std::vector<DialogEntry> dialogs = {
        {"TfmGetPasswordDlg",
         [](QWidget* o) { return Keep(fmGetPasswordDlg, new TfmGetPasswordDlg(o)); }},
        {"TqlLocateClient", [](QWidget* o) { return Keep(qlLocateClient, new TqlLocateClient(o)); }},
        {"TqlStateInformation",
         [](QWidget* o) { return Keep(qlStateInformation, new TqlStateInformation(QLDM->States, o)); }},
        {"TfmSelectDrive", [](QWidget* o) { return Keep(fmSelectDrive, new TfmSelectDrive(o)); }},
        {"TfmSelectDriveW2", [](QWidget* o) { return Keep(fmSelectDriveW2, new TfmSelectDriveW2(o)); }},
        {"TRollForwardAvi", [](QWidget* o) { return Keep(RollForwardAvi, new TRollForwardAvi(o)); }},
        {"TfmControlReportDlg",
         [](QWidget* o) { return Keep(fmControlReportDlg, new TfmControlReportDlg(o)); }},
        {"TfmPasswordDlg", [](QWidget* o) { return Keep(fmPasswordDlg, new TfmPasswordDlg(o)); }},
        {"TfmCustomizeTabStops",
         [](QWidget* o) { return Keep(fmCustomizeTabStops, new TfmCustomizeTabStops(o)); }},
        {"TfmIRSTAX", [](QWidget* o) { return Keep(fmIRSTAX, new TfmIRSTAX(o)); }},
        {"TfmTwoPass", [](QWidget* o) { return Keep(fmTwoPass, new TfmTwoPass(o)); }},
        {"TfmStateError", [](QWidget* o) { return Keep(fmStateError, new TfmStateError(o)); }},
        {"TfmASCImportDialog",
         [](QWidget* o) { return Keep(fmASCImportDialog, new TfmASCImportDialog(o)); }},
        {"TfmFilterDialog", [](QWidget* o) { return Keep(fmFilterDialog, new TfmFilterDialog(o)); }},
        {"TfmSelectDriveW2c", [](QWidget* o) { return Keep(fmSelectDriveW2c, new TfmSelectDriveW2c(o)); }},
        {"TfmUserInfo", [](QWidget* o) { return Keep(fmUserInfo, new TfmUserInfo(o)); }},
        {"Tmw508", [](QWidget* o) { return Keep(mw508, new Tmw508(o)); }},
        {"TqlCountryCodes",
         [](QWidget* o) { return Keep(qlCountryCodes, new TqlCountryCodes(QLDM->Country, o)); }},
        {"TfmSelectRangeDlg", [](QWidget* o) { return Keep(fmSelectRangeDlg, new TfmSelectRangeDlg(o)); }},
        {"TIDW2", [](QWidget* o) { return Keep(IDW2, new TIDW2(o)); }},
        {"TfmPDFOptions", [](QWidget* o) { return Keep(fmPDFOptions, new TfmPDFOptions(o)); }},
        {"TfmLTCOption", [](QWidget* o) { return Keep(fmLTCOption, new TfmLTCOption(o)); }},
        {"TfmLocateFilers", [](QWidget* o) { return Keep(fmLocateFilers, new TfmLocateFilers(o)); }},
        {"TfmRecipientMasterOptions",
         [](QWidget* o) { return Keep(fmRecipientMasterOptions, new TfmRecipientMasterOptions(o)); }},
        {"TfmOkayToExit", [](QWidget* o) { return Keep(fmOkayToExit, new TfmOkayToExit(o)); }},
        {"TfmMsgWindow", [](QWidget* o) { return Keep(fmMsgWindow, new TfmMsgWindow(o)); }},
        {"TfmBNotice", [](QWidget* o) { return Keep(fmBNotice, new TfmBNotice(o)); }},
    };
    return dialogs;
}

}  // namespace Startup

TStartup::TStartup() = default;

TStartup::~TStartup() { TearDown(); }

TqlMain* TStartup::MainWindow() const { return main_; }

bool TStartup::Run()
{
    const bool started = ui::Guard([this] {
        // The splash paints at once: nothing else shows while the rest is built.
        auto* splash = new TqlAbout;
        splash->show();
        splash->repaint();
        QCoreApplication::processEvents();
        // The splash stays on top: a box of the start (a missing database,
        // the welcome) would come up under it. It goes out of their way.
        ui::SetBeforeModal([] {
            if (qlAbout && !qlAbout->IsAboutRole())
                qlAbout->hide();
        });

        // The dialogs' Help buttons name their topic; there is no help file.
        LookupDialogs::ShowHelpTopic = Vexa::ShowHelpTopic;
        // Client management may reopen the last form while it is made.
        Families::RegisterWindows();
        main_ = new TqlMain;
        main_->FormCreate();
        dataModule_ = std::make_unique<TQLDM>();
        // The timer ticks only once the databases are open.
        main_->Timer1()->start();

        for (const Startup::DialogEntry& entry : Startup::Dialogs()) {
            QWidget* dialog = entry.create(main_);
            dialog->hide();
            dialogs_.emplace_back(dialog);
        }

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
    if (main_) {
        const QList<QWidget*> windows = main_->EntryWindows();
        for (auto it = windows.rbegin(); it != windows.rend(); ++it)
            delete qobject_cast<QMdiSubWindow*>((*it)->parentWidget());
    }
    for (auto it = dialogs_.rbegin(); it != dialogs_.rend(); ++it)
        delete it->data();
    dialogs_.clear();
    dataModule_.reset();
    delete main_.data();
}

std::vector<QWidget*> TStartup::DialogWindows() const
{
    std::vector<QWidget*> alive;
    for (const QPointer<QWidget>& dialog : dialogs_)
        if (dialog)
            alive.push_back(dialog);
    return alive;
}

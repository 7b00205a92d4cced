// File > Import > Roll Forward Prior Year... and Another Client's Returns...:
// the client's returns of the window's form type copied in from the prior
// year's database or from another client, all or nothing.
#include "framework/entry/EntryWindow.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/RollFwd.h"
#include "platform/rtl/Text.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScopeGuard>

namespace {

// The prior year's database is connected only while the command runs.
void DisconnectPriorYear(TQLDM& dm)
{
    dm.RollForwardTable.Close();
    if (dm.ABSPYearDataBase.Connected())
        dm.ABSPYearDataBase.Close();
}

}  // namespace

void TEntryWindow::BindRollForwardCommands()
{
    BindMenu(S("muMainFileImportRollForward"), [this] { muMainFileImportRollForwardClick(); });
    BindMenu(S("muMainFileImportAnotherClientsReturns"), [this] { muMainFileImportAnotherClientsReturnsClick(); });
}

void TEntryWindow::muMainFileImportRollForwardClick()
{
    const entry::RollForwardDesc* rollForward = desc_.rollForward;
    if (!rollForward)
        return;
    db::Table& returns = txForm();
    db::Table& prior = QLDM->RollForwardTable;
    DisconnectPriorYear(*QLDM);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Opening the table connects the prior year's database.
        prior.SetTableName(returns.TableName());
        prior.Open();
    } catch (const std::exception&) {
        DisconnectPriorYear(*QLDM);
        QApplication::restoreOverrideCursor();
        Vexa::RaiseResError(589);
    }
    QApplication::restoreOverrideCursor();
    ui::Beep();

    auto dialog = std::make_unique<TqlRollForwardDlg>(this);
    ui::DataSource* dataSource = FormDataSource();
    bool controlsDisabled = false;
    bool cursorSet = false;
    std::unique_ptr<TClientFeedback> feedback;
    // However the run ends, the window gets its table back and the prior year is let go.
    const auto cleanUp = qScopeGuard([&] {
        Main::Window().ShowMessage(QString(), QString());
        if (dataSource && !dataSource->Enabled())
            dataSource->SetEnabled(true);
        if (controlsDisabled)
            returns.EnableControls();
        RefreshPayerPanel();
        if (cursorSet)
            QApplication::restoreOverrideCursor();
        ImportBusy = false;
        DisconnectPriorYear(*QLDM);
        dialog.reset();
        if (feedback) {
            try {
                if (returns.State() == db::dsEdit || returns.State() == db::dsInsert)
                    returns.Cancel();
                returns.Refresh();
                returns.First();
            } catch (const std::exception&) {
                // The failure that ended the run is the one to report.
            }
            feedback->Finish();
        }
    });

    // Escape while the prior year is counted ends the command before anything is asked.
    const std::optional<qint64> counted = BulkJob::CountRows(prior);
    if (!counted)
        rtl::Abort();
    const int count = int(*counted);
    dialog->Label2->setText(desc_.formName);
    dialog->Label4->setText(QLDM->ABSPYearDataBase.FileName());
    dialog->Label6->setText(QString::number(count));
    dialog->SetTitle(StringTable::Fmt(537, {desc_.formName, Main::ClientOnLine}));
    // The form's own box: the 1098's box 4 lines, the 1098-T's reporting method.
    const entry::RollForwardDesc::Option& own = rollForward->option;
    if (!own.caption.isEmpty()) {
        dialog->chErase1098Box4->setEnabled(true);
        dialog->chErase1098Box4->setText(own.caption);
        if (own.help)
            dialog->chErase1098Box4->setProperty("helpContext", own.help);
    }
    if (ui::RunModal(dialog.get()) != QDialog::Accepted)
        rtl::Abort();
    RollForward::Options options;
    options.excludeVoids = dialog->chExcludeVoids->isChecked();
    options.zeroNumerics = dialog->chZeroNumerics->isChecked();
    options.eraseNotes = dialog->chEraseNotes->isChecked();
    options.formOption = dialog->chErase1098Box4->isEnabled() && dialog->chErase1098Box4->isChecked();
    options.nameColumn = desc_.nameColumn;

    QApplication::setOverrideCursor(Qt::BusyCursor);
    cursorSet = true;
    // Posts now stamp the audit columns and skip the checks.
    ImportBusy = true;
    feedback = std::make_unique<TRollForwardFeedback>(TRollForwardAvi::moImport, this);
    feedback->StartProgress(StringTable::Fmt(538, {desc_.formName}), count);
    Main::Window().ProgressMessage(S("Importing..."), S("Rolling forward prior year..."), 200, count);
    returns.DisableControls();
    controlsDisabled = true;
    if (dataSource)
        dataSource->SetEnabled(false);
    // The count is kept here: asking the table after every post would count it again each time.
    int onFile = RecordCount();
    RollForward::CopyReturns(prior, returns, *rollForward, options, *feedback,
                             [this, &onFile] { ShowProgressEvery(100, ++onFile); });
}

void TEntryWindow::muMainFileImportAnotherClientsReturnsClick()
{
    OpenSourceClientList();
    if (ExecuteFetchClient())
        ImportAnotherClientsReturns();
}

// Opening a TIN-matching response file: the checks of every line, then the viewer.
#include "shell/Main.h"

#include "efile/EfileFolders.h"
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "dialogs/TopMostDialogs.h"
#include "framework/entry/fmTxChild.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "shell/BulkTinResponse.h"
#include "foundation/ClientManagementLink.h"
#include "foundation/MainSettings.h"
#include "shell/uBulkTINReport.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScopeGuard>
#include <climits>
#include <memory>

namespace {

// The open dialog's filters; the first is preselected for the BULKTIN
// command, the second for the missing-TIN command.
const QStringList kResponseFilters = {
    QStringLiteral("BULKTIN Results (BULKTIN*_*.TXT BULKTIN*_*.ZIP)"),
    QStringLiteral("Missing TINs (MISSING_TIN*.TXT)"),
    QStringLiteral("Text Files (*.TXT)"),
    QStringLiteral("Zip Files (*.ZIP)"),
    QStringLiteral("All Files (*.*)"),
};

// The response file the operator picks; empty when the dialog is cancelled.
QString ChooseResponseFile(QWidget* parent, bool missingTin)
{
    QFileDialog OpenDialog1(parent, QStringLiteral("Select a response file..."),
                            EfileFolders::Existing(EfileFolders::kBulkTin, Main::BulkTinFolder));
    OpenDialog1.setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1.setAcceptMode(QFileDialog::AcceptOpen);
    OpenDialog1.setFileMode(QFileDialog::ExistingFile);
    OpenDialog1.setNameFilters(kResponseFilters);
    OpenDialog1.selectNameFilter(kResponseFilters[missingTin ? 1 : 0]);
    if (TopMostDialogs::RunRecorded(&OpenDialog1) != QDialog::Accepted || OpenDialog1.selectedFiles().isEmpty())
        return {};
    return OpenDialog1.selectedFiles().first();
}

}  // namespace

void TqlMain::muMainModuleProcessBULKTINResponseClick(bool missingTin)
{
    for (;;) {
        // A return being edited must be posted or cancelled first: the
        // results are about to change the returns behind its window.
        for (QMdiSubWindow* sub : mdiArea_->subWindowList(QMdiArea::CreationOrder)) {
            const auto* window = qobject_cast<const TTaxChild*>(sub->widget());
            const db::Table* returns = window ? window->FormDataSet() : nullptr;
            if (!returns || (returns->State() != db::dsEdit && returns->State() != db::dsInsert))
                continue;
            sub->show();
            mdiArea_->setActiveSubWindow(sub);
            Vexa::MessageBoxText(QStringLiteral("Please post or cancel your changes to form ") + window->FormName +
                                     QStringLiteral(" before continuing."),
                                 QStringLiteral("Response File Processing"), 1, 0, 3);
            rtl::Abort();
        }

        const QString chosen = ChooseResponseFile(this, missingTin);
        if (chosen.isEmpty()) {
            if (EntryWindows().isEmpty())
                muMainModuleClientManagementClick();
            return;
        }

        // Every line is checked before any is shown, the window answering
        // meanwhile and the meter running over the file; Escape ends the command.
        BulkTinResponse::ResponseFile file;
        try {
            ui::WaitCursor wait;
            QProgressBar* meter = Meter();
            const auto hideMeter = qScopeGuard([meter] {
                if (meter) {
                    meter->hide();
                    meter->reset();
                }
            });
            qint64 at = 0;
            qint64 size = 0;
            BulkJob job([meter, &at, &size](qint64) {
                if (!meter)
                    return;
                meter->setRange(0, int(std::min<qint64>(size, INT_MAX)));
                meter->setValue(int(std::min<qint64>(at, INT_MAX)));
                meter->show();
            });
            BulkTinResponse::Reading reading;
            reading.readAll = [&job](QIODevice& in, QByteArray& bytes) { return job.ReadAll(in, bytes); };
            reading.line = [&](qint64 lines, qint64 read, qint64 bytes) {
                at = read;
                size = bytes;
                return job.Step(lines);
            };
            file = BulkTinResponse::OpenResponseFile(chosen, QLDMod::CurrentYearPassword(), reading);
        } catch (const BulkTinResponse::ResponseError& refused) {
            Vexa::RaiseError(refused.Message());
        }

        TfmBulkTINReport viewer(this);
        viewer.SetChosenFileName(file.chosenFile);
        viewer.LoadResponseFile(file.fileRead, file.lines);
        viewer.SetMissingTINMode(file.missingTin);
        ui::RunModal(&viewer);
    }
}

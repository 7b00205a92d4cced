// File > Import > ASCII Text File... and the Import submenu's enabling. The
// file is read whole and checked line by line before the operator is asked
// anything; the lines then go in as one transaction, the erase of the
// returns on file with them, so that a line that fails leaves the client's
// returns as they were.
#include "framework/entry/EntryWindow.h"
#include "framework/entry/WageImportDesc.h"
#include "platform/rtl/Text.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/importexport/ImportErrors.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/dialogs/uErrorLog.h"
#include "platform/rtl/TextEncoding.h"
#include "framework/importexport/TextImport.h"
#include "framework/importexport/uASCImportDialog.h"
#include "framework/importexport/uTwoPass.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

// The items of the Import submenu that add returns to the table.
const char* const kImportItems[] = {"muMainFileImportText", "muMainFileImportAnotherClientsReturns",
                                    "muMainFileImportIRSTAX"};

// Returns are added only to a table that is browsed, and never to a
// corrections client's, whose returns each correct another.
bool ImportOffered(TEntryWindow& window)
{
    return window.txForm().State() == db::dsBrowse && !window.CorrectionsClient();
}

// The text import's progress: the shared import progress, and the number of
// returns in the main window's pane every hundred.
class TImportMeterFeedback : public TImportProgress {
public:
    TImportMeterFeedback(TTaxChild& window, int returnsBefore)
        : TImportProgress(&window), window_(window), before_(returnsBefore)
    {
    }
    void Counters(int excluded, int imported) override
    {
        TImportProgress::Counters(excluded, imported);
        window_.ShowProgressEvery(100, before_ + imported);
    }

private:
    TTaxChild& window_;
    int before_;
};

}  // namespace

void TEntryWindow::BindTextImportCommands()
{
    BindMenu(S("muMainFileImportText"), [this] { muMainFileImportTextClick(); });
    if (QMenu* import = MenuNamed(S("muMainFileImport")))
        connect(import, &QMenu::aboutToShow, this, [this] { ui::Guard([this] { muMainFileImportClick(); }); });
}

void TEntryWindow::muMainFileImportClick()
{
    const bool offered = ImportOffered(*this);
    for (const char* name : kImportItems)
        if (QAction* action = MenuAction(QLatin1String(name)))
            action->setEnabled(offered);
    if (desc_.wageImport)
        if (QAction* action = MenuAction(desc_.wageImport->menuItem))
            action->setEnabled(offered);
}

void TEntryWindow::muMainFileImportTextClick()
{
    const entry::TextImportDesc* columns = desc_.textImport;
    db::Table& returns = txForm();
    // The short-cut reaches the command without the submenu's enabling.
    if (!columns || ImportBusy || !returns.Active() || !returns.CanModify() || !ImportOffered(*this))
        return;

    // ---- the file ----
    Main::Window().ReadSettings();
    const QString index = returns.IndexName();
    // The dialog goes as soon as the file is chosen: kept to the end of the
    // import, its look-out on the folder went on meanwhile, and its going
    // waited for that to stop, holding the window after the last return
    // (or a Cancel) by a tenth of a second and more.
    QString fileName;
    {
        QFileDialog OpenDialog(this, StringTable::Fmt(535, {Main::ClientOnLine}), Main::TextDirectory);
        OpenDialog.setObjectName(S("OpenDialog"));
        OpenDialog.setOption(QFileDialog::DontUseNativeDialog);
        OpenDialog.setFileMode(QFileDialog::ExistingFile);
        OpenDialog.setNameFilters(columns->fileFilters);
        OpenDialog.selectNameFilter(S("Text files (*.TXT)"));
        const int chosen = ui::RunModal(&OpenDialog);
        activateWindow();
        if (chosen != QDialog::Accepted || OpenDialog.selectedFiles().isEmpty())
            return;
        fileName = OpenDialog.selectedFiles().front();
    }
    const QFileInfo info(fileName);
    Main::TextDirectory = info.absolutePath();
    const QString folder = QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/'));
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        Vexa::RaiseFmtError(S("Cannot open file \"%s\". %s"), {fileName, file.errorString()});

    // Each pass reads the file a slice at a time as it walks the lines; the
    // file stays open for the second. A bad file or line ends the import
    // with its box; nothing is left written.
    TextImport::LineReader reader(file, *columns);
    const auto reportingImportErrors = [&](const std::function<void()>& run) {
        try {
            run();
            return true;
        } catch (const EBadImportFile&) {
            Vexa::MessageBoxFmtRes(1010, 502, 1, 0, 1, {fileName, desc_.formName}, {});
        } catch (const EBadImportData& e) {
            Vexa::MessageBoxFmtRes(1011, 502, 1, 0, 1, {fileName, e.Message(), QString::number(e.Record())}, {});
        }
        return false;
    };

    // ---- first pass: every line checked and counted ----
    TextImport::FileCounts counts;
    {
        std::optional<ui::WaitCursor> wait(std::in_place);
        // The window answers while the lines are checked: the meter follows
        // the share of the file read, and Escape ends the import before
        // anything is written.
        QProgressBar* meter = Main::Window().Meter();
        if (meter) {
            meter->setRange(0, 1000);
            meter->setValue(0);
            meter->setVisible(true);
        }
        const auto hideMeter = qScopeGuard([meter] {
            if (meter)
                meter->setVisible(false);
        });
        BulkJob job([meter, &reader](qint64) {
            if (meter)
                meter->setValue(reader.ThousandthsRead());
        });
        const bool checked = reportingImportErrors(
            [&] { counts = TextImport::CheckLines(reader, Main::ClientOnLine, [&job] { return job.Step(); }); });
        wait.reset();
        if (!checked) {
            FocusTINEdit();
            return;
        }
    }

    // ---- options ----
    // A file without client Ids is taken whole.
    bool filtered = false;
    if (columns->clientIdColumn) {
        TfmASCImportDialog& filtering = TfmASCImportDialog::Shared(this);
        filtering.SetTaxForm(desc_.formName);
        filtering.SetImportPath(Main::TextDirectory);
        filtering.SetImportFile(info.fileName());
        filtering.SetClientId(Main::ClientOnLine);
        filtering.SetTotalRecords(counts.lines);
        filtering.SetFilteredCount(counts.clientLines);
        if (counts.anyClientId && ui::RunModal(&filtering) != QDialog::Accepted)
            rtl::Abort();
        filtered = filtering.cbFiltered->isChecked();
    }
    const int records = filtered ? counts.clientLines : counts.lines;
    if (Vexa::ConfirmImport(S("File specification ") + info.fileName() + S(" in folder\r\n") + folder +
                            S(" contains ") + QString::number(records) + S(" record(s).")) != ui::Yes)
        rtl::Abort();
    TextImport::Options options;
    // The follow-up file of an earlier run holds lines that each need a
    // return of their own: it is appended as it stands.
    const bool followUp = !columns->followUpFile.isEmpty() &&
                          info.fileName().compare(columns->followUpFile, Qt::CaseInsensitive) == 0;
    if (!followUp && columns->rollupOffered) {
        TfmTwoPass& twoPass = TfmTwoPass::Shared(this);
        if (columns->appendOnly)
            twoPass.DisableRollupChoice();
        if (columns->uniqueKey)
            twoPass.UseVINChoices();
        if (ui::RunModal(&twoPass) != QDialog::Accepted)
            rtl::Abort();
        options.rollup = !columns->appendOnly && twoPass.ItemIndex() == 1;
        options.erase = twoPass.EraseExisting();
    }
    options.clientId = Main::ClientOnLine;
    options.filtered = filtered;
    options.user = Vexa::WindowsUserName();
    options.isCFSPState = [](const QString& state) { return QLDM && QLDM->IsCFSPState(state); };
    options.rules = &Rules();
    options.newReturn = NewReturnWith();

    // ---- second pass: the returns written, all or none ----
    std::optional<TextImport::Totals> totals;
    {
        TImportMeterFeedback meter(*this, int(returns.RecordCount()));
        returns.SetIndexName(S("IX_DEFAULT"));
        returns.DisableControls();
        DataSource->SetEnabled(false);
        meter.StartProgress(QString(), counts.lines);
        Main::Window().ProgressMessage(S("Importing..."), info.fileName(), 500, counts.lines);
        Main::Window().SetReturnCount(0);
        ImportBusy = true;
        // However the import ends, the window shows its table from the first return again.
        const auto cleanUp = qScopeGuard([&] {
            ImportBusy = false;
            DataSource->SetEnabled(true);
            try {
                RefreshPayerPanel();
                returns.SetIndexName(index);
                returns.First();
            } catch (const std::exception&) {
                // The failure that ended the import is the one to report.
            }
            returns.EnableControls();
            meter.Finish();
            Main::Window().ClearMessage();
            Main::Window().ShowMessage(QString(), QString());
            FocusTINEdit();
        });
        std::optional<ui::WaitCursor> wait(std::in_place);
        QCoreApplication::processEvents();
        reportingImportErrors([&] {
            try {
                // The form's step of each line begins afresh with each run.
                if (columns->lineStep)
                    options.lineStep = columns->lineStep(this);
                totals = TextImport::ImportLines(returns, reader, options, meter);
            } catch (...) {
                wait.reset();
                throw;
            }
        });
    }
    if (totals && totals->duplicates > 0)
        Vexa::MessageBoxText(S("Records Imported = ") + QString::number(totals->added) + S("\r\nDuplicate VINs =") +
                                 QString::number(totals->duplicates),
                             S("VINs Suppressed"), 1, 0, 2);
    if (totals && !columns->followUpFile.isEmpty())
        FinishFollowUp(*totals, info);
}

void TEntryWindow::FinishFollowUp(const TextImport::Totals& totals, const QFileInfo& importFile)
{
    const entry::TextImportDesc& columns = *desc_.textImport;
    const QString path = QDir::toNativeSeparators(importFile.absolutePath() + QLatin1Char('/') + columns.followUpFile);
    if (totals.log.isEmpty()) {
        Main::Window().ShowMessage(S("File Successfully Imported"), importFile.absoluteFilePath());
        // A follow-up file of an earlier run, or the one just imported, is done with.
        QFile::remove(path);
        return;
    }
    QFile file(path);
    QByteArray bytes;
    for (const QString& line : totals.leftOut)
        bytes += textencoding::Encode(line, totals.encoding) + "\r\n";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        Vexa::RaiseError(S("Unable to error log = ") + path);
    file.close();
    if (!WarningLog)
        WarningLog = new TfmErrorLog(this);
    WarningLog->ClearLog();
    for (const QString& line : totals.log)
        WarningLog->AddLogLine(line);
    for (const QString& line : columns.followUpFooter)
        WarningLog->AddFooterLine(line.contains(S("%1")) ? line.arg(path.toUpper()) : line);
    WarningLog->show();
}

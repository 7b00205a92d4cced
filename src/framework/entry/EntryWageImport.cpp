// File > Import > the SSA wage file: the employees of the client's employer
// records become new returns. The file is read once to count them, the
// options dialog shows the counts and asks whether the amounts come too,
// then the returns are added in one transaction: a failure or a Cancel
// leaves the table as it was. Records passed over are listed in the
// warning log.
#include "framework/entry/EntryWindow.h"
#include "framework/entry/WageImportDesc.h"
#include "framework/importexport/TextImport.h"
#include "dialogs/TopMostDialogs.h"

#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"
#include "platform/ui/DataSource.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSet>
#include <climits>
#include <optional>

namespace {

const QString kWageReading = QStringLiteral("Reading...");
const QString kWageImporting = QStringLiteral("Importing...");
constexpr int kRecordLength = 512;

}  // namespace

void TEntryWindow::BindWageImportCommands()
{
    if (desc_.wageImport)
        BindMenu(desc_.wageImport->menuItem, [this] { muMainFileImportWageFileClick(); });
}

void TEntryWindow::muMainFileImportWageFileClick()
{
    const entry::WageFileImportDesc* import = desc_.wageImport;
    if (!import || ImportBusy)
        return;
    TTopMostOpenDialog dialog;
    dialog.Title = StringTable::Fmt(import->titleMessage, {Main::ClientOnLine});
    dialog.Filter = import->filter;
    dialog.InitialDir = Main::IRSTAXDirectory;
    const bool chosen = dialog.Execute(this);
    activateWindow();
    if (!chosen)
        return;
    Main::IRSTAXDirectory = QFileInfo(dialog.FileName).absolutePath();
    ImportWageFile(dialog.FileName);
}

void TEntryWindow::ImportWageFile(const QString& fileName)
{
    const entry::WageFileImportDesc* import = desc_.wageImport;
    if (!import || ImportBusy)
        return;
    db::Table& table = txForm();
    const QString index = table.IndexName();
    const bool wasEmpty = RecordCount() == 0;
    const db::Bookmark mark = wasEmpty ? db::Bookmark() : table.GetBookmark();
    QProgressBar* const meter = Main::Window().Meter();
    bool cursorSet = false;
    bool controlsDisabled = false;
    // Whatever ends the run leaves the window as it was: nothing of the
    // file in the table after a failure, the window on its return.
    const auto cleanUp = qScopeGuard([&] {
        if (cursorSet)
            QApplication::restoreOverrideCursor();
        EndImportRun(index, wasEmpty, mark, controlsDisabled);
        if (meter)
            meter->setVisible(false);
        FocusControl(QStringLiteral("edControl"));
    });

    // The counting pass: only reads.
    QFile file(fileName);
    const int wholeRecords = OpenImportFile(file, kRecordLength);
    Main::Window().ProgressMessage(kWageReading, fileName, 500, wholeRecords);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursorSet = true;
    QByteArray bytes;
    // Half a gigabyte at a million returns: given back with the window answering.
    const auto letGo = qScopeGuard([&bytes] { BulkJob::LetGo(bytes); });
    const db::Table& client = ClientRow();
    entry::WageFileRead counts;
    {
        BulkJob reading([meter](qint64 read) {
            if (meter)
                meter->setValue(int(read / kRecordLength));
        });
        if (!reading.ReadAll(file, bytes))
            rtl::Abort();
        file.close();
        // The records are counted with the window answering too.
        BulkJob counting([meter](qint64 records) {
            if (meter)
                meter->setValue(int(records));
        });
        counts = import->read(bytes, client, false, false, [&counting] { return counting.Step(); }, {});
    }
    Main::Window().ShowMessage(QString(), QString());
    if (counts.employers == 0 || counts.employees == 0)
        Vexa::RaiseResFmtError(1054, {fileName, import->formTitle});
    if (meter)
        meter->setVisible(false);
    QApplication::restoreOverrideCursor();
    cursorSet = false;

    bool includeAmounts = true;
    if (!import->askOptions(this, fileName, counts.employers, counts.employees, includeAmounts))
        rtl::Abort();

    // The import pass: one new return per employee, in one transaction.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursorSet = true;
    table.SetIndexName(QStringLiteral("IX_DEFAULT"));
    table.DisableControls();
    controlsDisabled = true;
    if (DataSource)
        DataSource->SetEnabled(false);
    if (meter) {
        meter->setRange(0, std::max(counts.employees, 1));
        meter->setValue(0);
        meter->setVisible(true);
    }
    Main::Window().ProgressMessage(kWageImporting, fileName, 200, counts.employees);
    ImportBusy = true;
    QLDM->StartTransaction();

    BulkJob job([meter](qint64 done) {
        if (meter)
            meter->setValue(int(done));
    });
    // Each return goes in as soon as its records are read, in bulk, as the
    // other imports write theirs: the TIN-matching numbers on file are read
    // once, not looked up for every new return.
    TextImport::Options options;
    options.clientId = ClientId;
    options.user = Vexa::WindowsUserName();
    options.rules = &Rules();
    options.newReturn = NewReturnWith();
    const int before = int(table.RecordCount());
    int done = 0;
    entry::WageFileRead read;
    std::optional<TextImport::NewReturns> news;
    try {
        news.emplace(table, options, Rules(), [&job] {
            if (!job.Step(0))
                rtl::Abort();
        });
        read = import->read(bytes, client, true, includeAmounts, [&job, &done] { return job.Step(done); },
                            [&](entry::Values&& values) {
                                news->Append();
                                RecordRules::Apply(table, values);
                                news->Post();
                                ++done;
                                ShowProgressEvery(100, before + done);
                            });
        news->Finish([&job, &done] {
            if (!job.Step(done))
                rtl::Abort();
        });
    } catch (...) {
        // The rows go before the cursor is read again.
        QLDM->RollbackTransaction();
        news.reset();
        throw;
    }
    // The commit's fsync would hold the window as long as the disk takes; a
    // Cancel heard meanwhile still leaves the table as it was.
    if (!job.WriteBackDatabase(QLDM->ABSCYearDataBase.FileName()))
        rtl::Abort();
    QLDM->CommitTransaction();

    ShowImportWarnings(read.warnings);
}

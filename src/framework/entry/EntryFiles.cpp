// File > Export..., Print and Mail..., Backup... and Restore...: the form's
// columns handed to the shared writers, and the restore of a backup file.
#include "framework/entry/EntryWindow.h"
#include "platform/rtl/Text.h"

#include "efile/EfileFolders.h"
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "framework/importexport/ReturnFiles.h"
#include "dialogs/TopMostDialogs.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QProgressBar>
#include <QScopeGuard>

namespace {

// The folder the backup and restore dialogs start in: the one last chosen,
// or the program's backup folder when that one is gone.
QString StartingBackupFolder()
{
    const ui::WaitCursor wait;
    if (Main::ClientBackupPath.isEmpty() || !QDir(Main::ClientBackupPath).exists())
        Main::ClientBackupPath = Main::BackupFolder;
    return Main::ClientBackupPath;
}

// Asks before a file is written: Yes goes on.
bool ConfirmCreateFile(const QString& what, const QString& formTitle, const QString& fileName, const QString& folder)
{
    const QString text = S("%1 forms for client \"%2\" will be written to\r\n\r\nFile Spec: %3\r\nIn Folder: %4\r\n\r\n"
                           "Okay to proceed?")
                             .arg(formTitle, Main::ClientOnLine, fileName, QDir::toNativeSeparators(folder));
    return Vexa::MessageBoxText(text, S("Create ") + what, 4, 1, 4) == ui::Yes;
}

// The dialog's filters from "description|pattern|description|pattern": each
// description as it stands, matching its pattern.
QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i].trimmed() + S(" (") + parts[i + 1].trimmed() + QLatin1Char(')');
    return filters;
}

// The fields a restore fills: every stored one but the counter.
// What a restore writes: the form's backup columns (every stored one when
// the form names none) and nothing else a file may name. A restored return
// is a new one: it keeps the identifier its insert gave it.
std::vector<db::Field*> RestorableFields(const db::Table& table, const entry::FormDesc& desc)
{
    const QStringList* named =
        desc.returnFiles && !desc.returnFiles->backupColumns.isEmpty() ? &desc.returnFiles->backupColumns : nullptr;
    std::vector<db::Field*> fields;
    for (int i = 0; i < table.FieldCount(); ++i) {
        db::Field& field = table.Fields(i);
        if (field.Calculated() || field.IsLookup() || field.DataType() == db::FieldType::AutoInc)
            continue;
        if (field.FieldName().compare(S("RGuid"), Qt::CaseInsensitive) == 0)
            continue;
        if (named && !named->contains(field.FieldName(), Qt::CaseInsensitive))
            continue;
        fields.push_back(&field);
    }
    return fields;
}

}  // namespace

void TEntryWindow::BindFileCommands()
{
    BindMenu(S("muMainFileExport"), [this] { muMainFileExportClick(); });
    BindMenu(S("muMainFilePrintandMail"), [this] { muMainFilePrintandMailClick(); });
    BindMenu(S("muMainFileBackup"), [this] { muMainFileBackupClick(); });
    BindMenu(S("muMainFileRestore"), [this] { muMainFileRestoreClick(); });
}

// ---- export ---------------------------------------------------------------------------------

void TEntryWindow::SetExportFieldTags()
{
    const entry::ReturnFilesDesc& files = *desc_.returnFiles;
    db::Table& table = txForm();
    for (qsizetype i = 0; i < files.exportChosen.size(); ++i)
        if (db::Field* field = table.FindField(files.exportChosen[i]))
            field->SetTag(int(i) + 1);
    for (const QString& name : files.exportOffered)
        if (db::Field* field = table.FindField(name))
            field->SetTag(-1);
}

void TEntryWindow::muMainFileExportClick()
{
    if (!desc_.returnFiles)
        return;
    SetExportFieldTags();
    ShowExportOptions();
}

// ---- print and mail -------------------------------------------------------------------------

void TEntryWindow::muMainFilePrintandMailClick()
{
    const entry::ReturnFilesDesc* files = desc_.returnFiles;
    if (!files)
        return;
    RequireFilerType();
    const QString fileName = Vexa::PadLeftZeros(3, desc_.typeOfReturn) + QLatin1Char('_') + ClientId + S(".txt");
    if (!ConfirmCreateFile(S("Print and Mail File"), desc_.formName, fileName, Main::PMailFolder))
        return;
    SetTruncateMailTINs(Vexa::ConfirmQuestion(S("Do you want to truncate social security numbers")));
    WritePrintAndMailFile(QDir(Main::PMailFolder).filePath(fileName), files->printAndMailColumns, true);
}

// ---- backup ---------------------------------------------------------------------------------

void TEntryWindow::muMainFileBackupClick()
{
    const entry::ReturnFilesDesc* files = desc_.returnFiles;
    if (!files)
        return;
    const QString folder = EfileFolders::Choose(this, S("Select the folder for this backup"),
                                                S("SelectBackupFolderDialog"), StartingBackupFolder());
    if (folder.isEmpty())
        return;
    const QString fileName = Main::OutputPrefix + desc_.formName + QLatin1Char('.') + BackupExtension();
    if (!ConfirmCreateFile(S("Client Backup File"), desc_.formName, fileName, folder))
        return;
    Main::ClientBackupPath = folder;
    WriteClientBackupFile(QDir(folder).filePath(fileName), files->backupColumns);
}

// ---- restore --------------------------------------------------------------------------------

void TEntryWindow::muMainFileRestoreClick()
{
    if (!desc_.returnFiles)
        return;
    const QString folder = StartingBackupFolder();
    const QString title = S("Restore %1 Backup for Client \"%2\"").arg(desc_.formName, ClientId);
    QString fileName;
    {
        // Gone before the restore begins: taking a file dialog down costs a
        // few dozen milliseconds, which the end of the restore would show.
        QFileDialog dialog(this, title, folder);
        dialog.setObjectName(S("RestoreDialog"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setOption(QFileDialog::ReadOnly);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(NameFilters(RestoreDialogFilter()));
        dialog.setDefaultSuffix(BackupExtension());
        if (TopMostDialogs::RunRecorded(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        fileName = QDir::toNativeSeparators(dialog.selectedFiles().first());
    }

    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw rtl::Exception(S("Cannot open file \"%1\". %2").arg(fileName, file.errorString()));
    const std::vector<db::Field*> fields = RestorableFields(txForm(), desc_);
    std::vector<ReturnFiles::TRestoreField> shapes;
    shapes.reserve(fields.size());
    for (const db::Field* field : fields)
        shapes.push_back({field->FieldName(), field->DataType(), field->Size()});
    std::vector<ReturnFiles::TRestoredReturn> restored;
    try {
        const ui::WaitCursor wait;
        // The window answers while the file is read; Escape ends the
        // restore before anything is written.
        BulkJob job;
        QByteArray bytes;
        if (!job.ReadAll(file, bytes))
            rtl::Abort();
        restored = ReturnFiles::ReadBackup(bytes, shapes, BackupShiftKey, [&job] { return job.Step(); });
    } catch (const ReturnFiles::EBadBackupFile& e) {
        Vexa::RaiseError(fileName + S("\r\n\r\n") + e.Message());
    }
    file.close();
    if (restored.empty())
        Vexa::RaiseError(fileName + S("\r\n\r\nFile is empty"));
    if (!Vexa::ConfirmRestore(S("The selected file,\r\n\r\n%1\r\n\r\ncontains %2 return(s).")
                                  .arg(fileName)
                                  .arg(restored.size())))
        return;
    bool erase = false;
    if (!txForm().IsEmpty()) {
        const int answer = Vexa::MessageBoxText(S("Do you want to erase the existing returns prior to restoring?"),
                                                title, 5, 2, 4);
        if (answer != ui::Yes && answer != ui::No)
            return;
        erase = answer == ui::Yes;
    }
    RestoreReturns(fileName, std::move(restored), erase);
}

void TEntryWindow::RestoreReturns(const QString& fileName,
                                  std::vector<std::vector<ReturnFiles::TRestoreValue>> restored, bool erase)
{
    // The values are let go at the end, on a thread of their own: on this
    // one, the values of a large file would hold the window after the
    // restore has ended. Let go one return at a time as each is posted, the
    // millions of small pieces they are made of fill the allocator's free
    // lists in between the engine's own allocations, and every so often an
    // allocation of the window thread sorts through them for a tenth of a
    // second.
    const auto release = qScopeGuard([&restored] { BulkJob::LetGo(restored); });
    db::Table& table = txForm();
    const int count = int(restored.size());
    Main::Window().ProgressMessage(S("Restoring..."), fileName, 100, count + 1);
    QProgressBar* meter = Main::Window().Meter();
    ui::DataSource* source = FormDataSource();
    bool committed = false;
    bool detached = false;
    QLDM->StartTransaction();
    // However the restore ends, the window gets its table back on its first
    // return; after an error nothing of the restore stays, the erase included.
    const auto finish = qScopeGuard([&] {
        if (meter)
            meter->setVisible(false);
        ImportBusy = false;
        if (!committed)
            QLDM->RollbackTransaction();
        try {
            if (!table.Active())
                table.Open();
            table.Cancel();
            table.Refresh();
            table.First();
        } catch (const std::exception&) {
            // The failure that ended the restore is the one to report.
        }
        if (detached) {
            table.EnableControls();
            if (source)
                source->SetEnabled(true);
        }
        Main::Window().ClearMessage();
        RefreshPayerPanel();
    });

    if (erase) {
        table.Close();
        try {
            const ui::WaitCursor wait;
            table.EmptyTable();
        } catch (const std::exception&) {
            Vexa::RaiseResError(1058);
        }
        table.Open();
    }
    if (meter) {
        meter->setRange(0, std::max(count, 1));
        meter->setValue(0);
        meter->setVisible(true);
    }
    ImportBusy = true;
    table.DisableControls();
    if (source)
        source->SetEnabled(false);
    detached = true;

    const std::vector<db::Field*> fields = RestorableFields(table, desc_);
    db::Field& id = table.FieldByName(S("Id"));
    const int before = int(table.RecordCount());
    int done = 0;
    // The window answers between returns and the meter follows a few times a
    // second; Escape ends the restore, and the roll back leaves the returns
    // as they were.
    BulkJob job([meter](qint64 walked) {
        if (meter)
            meter->setValue(int(walked));
    });
    for (const std::vector<ReturnFiles::TRestoreValue>& values : restored) {
        if (!job.Step(done))
            rtl::Abort();
        table.Insert();
        for (const ReturnFiles::TRestoreValue& value : values)
            fields[size_t(value.field)]->SetValue(value.value);
        // The file may come from another client: the returns become this one's.
        id.SetAsString(ClientId);
        table.Post();
        ShowProgressEvery(100, before + ++done);
    }
    // The commit's fsync would hold the window as long as the disk takes; a
    // Cancel heard meanwhile still keeps the returns as they were.
    if (!job.WriteBackDatabase(QLDM->ABSCYearDataBase.FileName()))
        rtl::Abort();
    QLDM->CommitTransaction();
    committed = true;
}

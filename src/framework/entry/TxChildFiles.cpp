// The entry windows' comma-separated files: the returns export, the
// print-and-mail file and the form backup file. The three walk the returns
// table alike (RunFileWalk) and differ only in which returns they write and
// what a line holds.
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/importexport/ExportWriter.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/dialogs/RollAvi.h"
#include "framework/entry/fmTxChild.h"
#include "framework/importexport/uExportOptions.h"
#include "platform/db/Table.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/FormTypes.h"
#include "foundation/MainSettings.h"
#include "platform/rtl/Text.h"

#include <QApplication>
#include <QCheckBox>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <cstdio>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace {

// A file of returns. The lines go to a file of its own beside the named one,
// created readable by its owner alone (the files hold TINs, scrambled or in
// clear), which Close puts in place of the named file. A run that fails
// leaves the named file as it was; a run the operator cancels keeps what it
// wrote so far.
class TReturnsFile {
public:
    // Raises the system's error when the file cannot be created.
    explicit TReturnsFile(const QString& fileName) : fileName_(fileName), file_(fileName + S(".XXXXXX"))
    {
        if (!file_.open())
            throw rtl::Exception(S("Cannot create file \"%1\". %2").arg(fileName, file_.errorString()));
    }

    // The comma text of the items and CR LF; a line that cannot be written
    // ends the run with the error box.
    void WriteLine(const QStringList& items)
    {
        const QByteArray line = cp1252::Encode(Vexa::CommaText(items)) + "\r\n";
        if (file_.write(line) != line.size())
            Vexa::RaiseError(ExportWriter::kUnableToWrite);
        // The lines go to disk as the run goes, not all at its end: the end
        // (a Cancel too) then waits only for the last few.
        written_ += line.size();
        if (written_ - writtenBehind_ >= BulkJob::kWriteBehindBytes) {
            if (!file_.flush())
                Vexa::RaiseError(ExportWriter::kUnableToWrite);
            BulkJob::WriteBehind(file_.handle(), writtenBehind_, written_);
        }
    }

    void Close()
    {
        // What is still buffered is written first, so that a full disk shows
        // here; a run's file goes to disk a slice at a time before the fsync,
        // which would otherwise hold the window as long as the disk takes.
        if (!file_.flush())
            Vexa::RaiseError(ExportWriter::kUnableToWrite);
        BulkJob* job = BulkJob::Running();
        if (job)
            job->WriteBack(file_.handle());
        // Even then the fsync waits for the file system's journal: beside
        // the window thread while a job runs.
        if (!(job ? job->Sync(file_.handle()) : sys::Sync(file_.handle())))
            Vexa::RaiseError(ExportWriter::kUnableToWrite);
        const QString written = file_.fileName();
        file_.close();
        // The file this one replaces is let go on a thread of its own: the
        // file system frees a large file's blocks as its last handle closes,
        // which would hold the window for as long as that takes.
        const int replaced = ::open(QFile::encodeName(fileName_).constData(), O_RDONLY | O_CLOEXEC);
        const bool renamed =
            std::rename(QFile::encodeName(written).constData(), QFile::encodeName(fileName_).constData()) == 0;
        if (replaced >= 0)
            std::thread([replaced] { ::close(replaced); }).detach();
        if (!renamed)
            Vexa::RaiseError(ExportWriter::kUnableToWrite);
        file_.setAutoRemove(false);
    }

private:
    QString fileName_;
    QTemporaryFile file_;
    qint64 written_ = 0;
    qint64 writtenBehind_ = 0;
};

// What a run writes: the header line (none when empty), which returns it
// takes (the others count as excluded) and the items of a return's line.
struct TFileWalk {
    int mode = TRollForwardAvi::moExport;
    QString caption;
    QStringList header;
    std::function<bool(const db::Table&)> takes;
    std::function<QStringList(const db::Table&)> line;
};

// Writes the file from the table's first return in its current order, with
// the table's controls off and the progress shown (or stepped on the
// feedback given). A cancel stops at the next return with the silent abort
// and keeps the lines written; however the run ends, the counts go to the
// progress, and the controls and the table's position come back.
void RunFileWalk(TTaxChild& window, db::Table& returns, const QString& fileName, const TFileWalk& walk,
                 TClientFeedback* feedback)
{
    TReturnsFile file(fileName);
    std::unique_ptr<TClientFeedback> ownFeedback;
    if (!feedback) {
        ownFeedback = std::make_unique<TRollForwardFeedback>(walk.mode, &window);
        feedback = ownFeedback.get();
    }
    const db::Bookmark position = returns.GetBookmark();
    returns.DisableControls();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int written = 0;
    int excluded = 0;
    const auto finish = qScopeGuard([&] {
        try {
            if (position.IsValid() && returns.BookmarkValid(position))
                returns.GotoBookmark(position);
        } catch (const std::exception&) {
            // The failure that ended the run is the one to report.
        }
        returns.EnableControls();
        QApplication::restoreOverrideCursor();
        feedback->Counters(excluded, written);
        feedback->Finish();
    });
    feedback->StartProgress(walk.caption, int(returns.RecordCount()));
    if (!walk.header.isEmpty())
        file.WriteLine(walk.header);
    const db::Field* name1 = returns.FindField(S("Name1"));
    int done = 0;
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (!feedback->Step(++done, name1 ? name1->AsString() : QString())) {
            file.Close();
            rtl::Abort();
        }
        if (!walk.takes(returns)) {
            ++excluded;
            continue;
        }
        file.WriteLine(walk.line(returns));
        ++written;
    }
    file.Close();
}

bool FileFlag(const db::Table& returns, const char* column)
{
    const db::Field* field = returns.FindField(S(column));
    return field && field->AsBoolean();
}

// The title of the window's row of the form-type table ("1099-MISC").
QString FormTitle(const TTaxChild& window)
{
    const int row = window.FormRow();
    return row >= 0 && row < Main::kFormTypeCount ? QString::fromLatin1(Main::FormTypes[size_t(row)].Title)
                                                  : window.FormName;
}

QStringList UpperCased(QStringList names)
{
    for (QString& name : names)
        name = name.toUpper();
    return names;
}

}  // namespace

// ---- the returns export ----------------------------------------------------------------------

void TTaxChild::ShowExportOptions()
{
    db::Table* returns = FormDataSet();
    if (!returns || !returns->Active())
        return;
    const QString title = FormTitle(*this);
    auto* options = new TfmExportOptions(this);
    options->setWindowIcon(windowIcon());
    options->SetExportTitle(windowTitle());
    options->SetFileName(QLatin1String(Main::kYearTag) + QLatin1Char(' ') + ClientId + QLatin1Char(' ') + title);
    options->IncludeVoids->setEnabled(true);
    options->IncludeHeader->setChecked(true);
    options->SetExportProc([this](TfmExportOptions& dialog, const QString& fileName, const QStringList& fields,
                                  bool includeHeader) { ExportRecords(dialog, fileName, fields, includeHeader); });
    // Tag -1: offered, in field order; 1, 2, ...: chosen, in tag order.
    std::vector<QString> chosen(size_t(returns->FieldCount()));
    for (int i = 0; i < returns->FieldCount(); ++i) {
        const db::Field& field = returns->Fields(i);
        if (field.Tag() == -1)
            options->AddAvailableField(field.FieldName());
        else if (field.Tag() >= 1 && field.Tag() < returns->FieldCount())
            chosen[size_t(field.Tag())] = field.FieldName();
    }
    for (const QString& name : chosen)
        if (!name.isEmpty())
            options->AddSelectedField(name);
    options->SaveDefaults();
    uExportOptions::ApplySavedLists(*options, title);
    ui::RunModalAndFree(options);
}

void TTaxChild::ExportRecords(TfmExportOptions& options, const QString& fileName, const QStringList& fields,
                              bool includeHeader, TClientFeedback* feedback)
{
    db::Table* returns = FormDataSet();
    if (!returns || !returns->Active())
        return;
    const QString title = FormTitle(*this);
    uExportOptions::SaveLists(options, title);
    const std::vector<const db::Field*> columns = ExportWriter::ChosenFields(*returns, fields);
    const bool includeVoids = options.IncludeVoids->isChecked();
    TFileWalk walk;
    walk.mode = TRollForwardAvi::moExport;
    walk.caption = S("Exporting...");
    if (includeHeader)
        walk.header = fields + QStringList{ReturnFiles::kClientIdColumn, ReturnFiles::kFormIdColumn};
    walk.takes = [includeVoids](const db::Table& table) { return includeVoids || !FileFlag(table, "Void"); };
    walk.line = [&](const db::Table&) {
        QStringList items;
        items.reserve(qsizetype(columns.size()) + 2);
        for (const db::Field* field : columns)
            items << ReturnFiles::ExportItem(*field);
        return items << ClientId << title;
    };
    RunFileWalk(*this, *returns, fileName, walk, feedback);
}

// ---- the print-and-mail file -----------------------------------------------------------------

namespace {

QString ClientText(const db::Table& client, const char* column) { return client.FieldByName(S(column)).AsString(); }
QString ClientUpper(const db::Table& client, const char* column) { return ClientText(client, column).toUpper(); }
QString ClientMark(bool flag) { return flag ? S("X") : QString(); }

// The filer's columns that begin every line, with the ones the form adds.
QStringList FilerColumns(const entry::ReturnFilesDesc* files)
{
    QStringList columns = {S("FormType"),     S("FilerName1"),    S("FilerName2"), S("FilerStreet1"),
                           S("FilerStreet2"), S("FilerForeign"),  S("FilerStreet3"), S("FilerCity"),
                           S("FilerState"),   S("FilerZip"),      S("FilerZipExt"), S("FilerTelephone"),
                           S("FilerTaxpayerID")};
    if (files)
        for (const entry::FilerColumn& column : files->filerColumns)
            columns << column.header;
    return columns;
}

QStringList FilerItems(const QString& formName, const entry::ReturnFilesDesc* files, const db::Table& client)
{
    const QString telephone = files ? files->filerTelephoneColumn : QString();
    QStringList items = {formName,
                         ClientUpper(client, "Name1"),
                         ClientUpper(client, "Name2"),
                         ClientUpper(client, "Street1"),
                         ClientUpper(client, "Street2"),
                         ClientMark(client.FieldByName(S("Foreign")).AsBoolean()),
                         ClientUpper(client, "Street3"),
                         ClientUpper(client, "City"),
                         ClientUpper(client, "State"),
                         ClientUpper(client, "Zip"),
                         ClientUpper(client, "ZipExt"),
                         telephone.isEmpty() ? QLDM->FilerPhoneLine(true) : client.FieldByName(telephone).AsString(),
                         Vexa::FormatTIN(ClientText(client, "TINType"), ClientText(client, "TIN"),
                                         Main::SuppressDashes)};
    if (!files)
        return items;
    for (const entry::FilerColumn& column : files->filerColumns) {
        if (!column.mark) {
            items << (column.clientColumns.isEmpty() ? QString() : client.FieldByName(column.clientColumns.first()).AsString());
            continue;
        }
        bool set = false;
        for (const QString& flag : column.clientColumns)
            set = set || client.FieldByName(flag).AsBoolean();
        items << ClientMark(set);
    }
    return items;
}

}  // namespace

void TTaxChild::WritePrintAndMailFile(const QString& fileName, const QStringList& fields, bool includeHeader,
                                      TClientFeedback* feedback)
{
    const auto clearTruncation = qScopeGuard([this] { TruncateMailTINs = false; });
    db::Table* returns = FormDataSet();
    if (!returns || !returns->Active())
        return;
    const QStringList filer = FilerItems(FormName, FormFiles, ClientRow());
    const std::vector<const db::Field*> columns = ExportWriter::ChosenFields(*returns, fields);
    const db::Field* correctedG = returns->FindField(S("CorrectedG"));
    TFileWalk walk;
    walk.mode = TRollForwardAvi::moPrintAndMail;
    walk.caption = S("Creating...");
    if (includeHeader)
        walk.header = FilerColumns(FormFiles) + fields;
    walk.takes = [](const db::Table& table) { return !FileFlag(table, "Void") && !FileFlag(table, "Printed"); };
    walk.line = [&](const db::Table&) {
        // Zeros show on a CORR (G) return whatever the setting.
        const bool showZero = !Main::SuppressZero || (correctedG && correctedG->AsBoolean());
        QStringList items = filer;
        for (const db::Field* field : columns)
            items << ReturnFiles::PrintAndMailItem(*field, showZero);
        return items;
    };
    RunFileWalk(*this, *returns, fileName, walk, feedback);
}

// ---- the form backup file --------------------------------------------------------------------

void TTaxChild::WriteClientBackupFile(const QString& fileName, const QStringList& fields, TClientFeedback* feedback)
{
    db::Table* returns = FormDataSet();
    if (!returns || !returns->Active())
        return;
    const std::vector<const db::Field*> columns = ExportWriter::ChosenFields(*returns, fields);
    TFileWalk walk;
    walk.mode = TRollForwardAvi::moBackup;
    walk.caption = S("Creating backup...");
    walk.header = UpperCased(fields);
    walk.takes = [](const db::Table& table) { return !FileFlag(table, "Void"); };
    walk.line = [&](const db::Table&) {
        QStringList items;
        items.reserve(qsizetype(columns.size()));
        for (const db::Field* field : columns)
            items << ReturnFiles::BackupItem(*field, BackupShiftKey);
        return items;
    };
    RunFileWalk(*this, *returns, fileName, walk, feedback);
}

QString TTaxChild::BackupExtension() const { return Vexa::PadLeftZeros(3, TypeOfReturn); }

QString TTaxChild::RestoreDialogFilter() const
{
    const QString extension = BackupExtension();
    const QString year = QString::fromLatin1(Main::kYearTag).right(4);
    return year + QLatin1Char(' ') + FormName + S(" Backup files (*.") + extension + S(") |") +
           QLatin1String(Main::kYearTag) + S("*.") + extension + S("|Any ") + FormName + S(" Backup file (*.") +
           extension + S(") |*.") + extension;
}

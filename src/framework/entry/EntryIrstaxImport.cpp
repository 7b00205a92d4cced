// File > Import > IRSTAX File...: the payees of the client's payer blocks of a
// filing file become new returns. A first pass counts them, the options
// dialog shows the counts and asks whether the amounts come too, a second
// pass appends one return per payee inside one transaction: a failure or a
// Cancel leaves the table as it was.
#include "framework/entry/EntryWindow.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/entry/EfileDesc.h"
#include "framework/importexport/ImportErrors.h"
#include "framework/importexport/ImportedColumn.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/dialogs/RollAvi.h"
#include "dialogs/TopMostDialogs.h"
#include "framework/dialogs/uErrorLog.h"
#include "framework/importexport/uIRSTAX.h"

#include "efile/AppendUndo.h"
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>
#include <sqlite3.h>
#include <climits>
#include <memory>

namespace {

const QString kFilter = QStringLiteral("IRSTAX files (IRSTAX*);;Text files (*.TXT *.txt);;All files (*)");
const QString kReading = QStringLiteral("Reading...");
const QString kImporting = QStringLiteral("Importing...");
// A file that cannot be read, or one that is not what it says: the file, then why.
const QString kUnreadable = QStringLiteral("File specification\r\r%s\r\rcannot be imported:\r\r%s");

// Notes the bulk TIN-matching numbers the table holds, so that every imported
// return gets one of its own without a look-up per return.
// step comes before each return read (a large table takes a while).
void NoteBulkTinIds(db::Table& table, RecordRules::TakenBulkTinIds& ids, const std::function<void()>& step)
{
    db::Statement select = table.GetDatabase().Prepare(QStringLiteral("SELECT ") + db::Quote(QStringLiteral("BulkTinId")) +
                                                       QStringLiteral(" FROM ") + db::Quote(table.TableName()));
    while (select.Step()) {
        step();
        ids.Insert(sqlite3_column_int64(select.get(), 0));
    }
}

}  // namespace

void TEntryWindow::BindIrstaxImportCommands()
{
    BindMenu(QStringLiteral("muMainFileImportIRSTAX"), [this] { muMainFileImportIRSTAXClick(); });
}

void TEntryWindow::muMainFileImportIRSTAXClick()
{
    if (!desc_.irstaxImport || !desc_.efile || ImportBusy)
        return;
    TTopMostOpenDialog dialog;
    dialog.Title = StringTable::Fmt(566, {Main::ClientOnLine});
    dialog.Filter = kFilter;
    dialog.InitialDir = Main::IRSTAXDirectory;
    const bool chosen = dialog.Execute(this);
    activateWindow();
    if (!chosen)
        return;
    Main::IRSTAXDirectory = QFileInfo(dialog.FileName).absolutePath();
    ImportIRSTAXFile(dialog.FileName);
}

int TEntryWindow::OpenImportFile(QFile& file, int recordLength)
{
    AppendUndo::RecoverBeforeReading(file.fileName());
    if (!file.open(QIODevice::ReadOnly))
        Vexa::RaiseFmtError(kUnreadable, {file.fileName(), file.errorString()});
    const int wholeRecords = int(std::min<qint64>(file.size() / recordLength, INT_MAX));
    if (QProgressBar* meter = Main::Window().Meter()) {
        meter->setRange(0, std::max(wholeRecords, 1));
        meter->setValue(0);
        meter->setVisible(true);
    }
    return wholeRecords;
}

void TEntryWindow::EndImportRun(const QString& index, bool wasEmpty, const db::Bookmark& mark, bool controlsDisabled)
{
    QLDM->RollbackTransaction();
    Main::Window().ShowMessage(QString(), QString());
    if (DataSource)
        DataSource->SetEnabled(true);
    ImportBusy = false;
    db::Table& table = txForm();
    try {
        RefreshPayerPanel();
        if (table.IndexName() != index)
            table.SetIndexName(index);
        table.Refresh();
        if (wasEmpty)
            table.First();
        else if (mark.IsValid() && table.BookmarkValid(mark))
            table.GotoBookmark(mark);
    } catch (const std::exception&) {
        // The failure that ended the import is the one to report.
    }
    // The controls hear of the table once, where it ends: each change heard
    // on its own counts a large table's rows again.
    if (controlsDisabled) {
        try {
            table.EnableControls();
        } catch (const std::exception&) {
        }
    }
}

void TEntryWindow::ImportIRSTAXFile(const QString& fileName, TClientFeedback* feedback)
{
    // The amounts come back from the codes the filing description sends them in.
    if (!desc_.irstaxImport || !desc_.efile || ImportBusy)
        return;
    const entry::IrstaxImportDesc import = IrstaxImport::WithAmounts(*desc_.irstaxImport, *desc_.efile);
    db::Table& table = txForm();
    const QString index = table.IndexName();
    const bool wasEmpty = RecordCount() == 0;
    const db::Bookmark mark = wasEmpty ? db::Bookmark() : table.GetBookmark();
    std::unique_ptr<TImportProgress> progress;
    if (!feedback) {
        progress = std::make_unique<TImportProgress>(this);
        feedback = progress.get();
    }

    QProgressBar* const shownMeter = Main::Window().Meter();
    bool cursorSet = false;
    bool controlsDisabled = false;
    bool progressStarted = false;
    // From the first pass on, whatever ends the run leaves the window as it
    // was: nothing of the file in the table, the window on its return.
    const auto cleanUp = qScopeGuard([&] {
        if (cursorSet)
            QApplication::restoreOverrideCursor();
        EndImportRun(index, wasEmpty, mark, controlsDisabled);
        if (progressStarted)
            feedback->Finish();
        if (shownMeter)
            shownMeter->setVisible(false);
        FocusTINEdit();
    });

    // First pass: the file read, then the client's payer blocks of this form
    // and their payees counted. It only reads: the meter follows the
    // records, the window answers, and Escape ends the import before
    // anything is written.
    QFile file(fileName);
    const int wholeRecords = OpenImportFile(file, IrstaxImport::kRecordLength);
    const QString payerTIN = ClientRow().FieldByName(QStringLiteral("TIN")).AsString();
    const QString clientState = ClientRow().FieldByName(QStringLiteral("State")).AsString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursorSet = true;
    Main::Window().ProgressMessage(kReading, fileName, 500, wholeRecords);
    // Both passes read the file a slice at a time as they walk it; the file
    // stays open for the second.
    IrstaxImport::Counts counts;
    try {
        BulkJob job([shownMeter](qint64 record) {
            if (shownMeter)
                shownMeter->setValue(int(record));
        });
        counts = IrstaxImport::CountPayees(file, payerTIN, import, [&job](int record) { return job.Step(record); });
    } catch (const EBadImportFile& bad) {
        Vexa::RaiseFmtError(kUnreadable, {fileName, bad.Message()});
    }
    if (shownMeter)
        shownMeter->setValue(wholeRecords);
    Main::Window().ShowMessage(QString(), QString());
    if (counts.payers == 0 || counts.payees == 0)
        Vexa::RaiseResFmtError(1054, {fileName, import.formTitle});
    Main::Window().ClearMessage();
    if (shownMeter)
        shownMeter->setVisible(false);
    QApplication::restoreOverrideCursor();
    cursorSet = false;

    TfmIRSTAX& options = TfmIRSTAX::Shared(this);
    options.SetFileSpec(fileName);
    options.SetARecordCount(counts.payers);
    options.SetBRecordCount(counts.payees);
    options.chIncludePaymentInfo->setChecked(true);
    if (ui::RunModal(&options) != QDialog::Accepted)
        rtl::Abort();
    const bool includePayments = options.chIncludePaymentInfo->isChecked();

    // Second pass: one new return per payee, in one transaction.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    cursorSet = true;
    table.SetIndexName(QStringLiteral("IX_DEFAULT"));
    table.DisableControls();
    controlsDisabled = true;
    if (DataSource)
        DataSource->SetEnabled(false);
    feedback->StartProgress(QString(), counts.payees);
    progressStarted = true;
    Main::Window().ProgressMessage(kImporting, fileName, 200, counts.payees);
    // Posting stamps only the audit columns and checks nothing.
    ImportBusy = true;
    QLDM->StartTransaction();

    RecordRules::TakenBulkTinIds tinIds;
    NoteBulkTinIds(table, tinIds, [feedback] {
        if (!feedback->Step(0, QString()))
            rtl::Abort();
    });
    RecordRules::NewReturnContext newReturn = NewReturnWith(tinIds.Test());
    const int before = int(table.RecordCount());
    int done = 0;
    db::Table::BulkAppender rows(table);
    const auto field = [&](const char* name) { return entry::ImportedColumn(&table.FieldByName(QLatin1String(name))); };
    entry::ImportedColumn foreign = field("Foreign");
    entry::ImportedColumn tinType = field("TINType");
    entry::ImportedColumn tin = field("TIN");
    entry::ImportedColumn name1 = field("Name1");
    entry::ImportedColumn name2 = field("Name2");
    entry::ImportedColumn nameControl = field("NameControl");
    entry::ImportedColumn street = field("Street");
    entry::ImportedColumn street2 = field("Street2");
    entry::ImportedColumn street3 = field("Street3");
    entry::ImportedColumn city = field("City");
    entry::ImportedColumn state = field("State");
    entry::ImportedColumn zip = field("Zip");
    entry::ImportedColumn zipExt = field("ZipExt");
    entry::ImportedColumn account = field("Account");
    db::Field* const bulkTinId = &table.FieldByName(QStringLiteral("BulkTinId"));
    // Columns a form may not have: none is looked up unless it is described.
    const auto described = [&](const QString& column) { return column.isEmpty() ? nullptr : &table.FieldByName(column); };
    db::Field* const cfsp = described(desc_.efile->cfspColumn);
    db::Field* const stateTax = import.stateColumn.isEmpty() ? nullptr : described(import.stateTaxColumn);
    db::Field* const firstState = stateTax ? described(import.stateColumn) : nullptr;
    std::vector<entry::ImportedColumn> columns;
    for (const entry::IrstaxColumn& column : import.columns)
        columns.emplace_back(&table.FieldByName(column.column));
    const auto noteDefaults = [&] {
        for (entry::ImportedColumn* column : {&foreign, &tinType, &tin, &name1, &name2, &nameControl, &street, &street2,
                                              &street3, &city, &state, &zip, &zipExt, &account})
            column->NoteDefault();
        for (entry::ImportedColumn& column : columns)
            column.NoteDefault();
    };

    QStringList warnings;
    // As the table's BeforePost would, with the import busy.
    const bool stamped = !ToolbarFrozen && !BulkUpdateBusy;
    if (!file.seek(0))
        Vexa::RaiseFmtError(kUnreadable, {fileName, file.errorString()});
    // Read afresh: one changed since the first pass is refused as that pass refuses it.
    try {
        IrstaxImport::ReadPayees(file, payerTIN, import, includePayments, [&](const IrstaxImport::Payee& payee) {
            if (!feedback->Step(++done, payee.name1))
                rtl::Abort();
            rows.Append();
            // The first return's defaults start every later one, which draws its own identifiers.
            if (done > 1) {
                RecordRules::NewIdentifiers(table, newReturn);
            } else {
                RecordRules::NewReturn(table, Rules(), newReturn);
                // What a post stamps is alike for every return of the run: it
                // goes in with the defaults, once.
                if (stamped)
                    RecordRules::Stamp(table, true, sys::Now(), Vexa::WindowsUserName());
                rows.KeepDefaults();
                noteDefaults();
            }
            tinIds.Insert(bulkTinId->AsInteger());
            foreign.SetBoolean(payee.foreign);
            if (!payee.tinType.isEmpty())
                tinType.SetText(payee.tinType);
            tin.SetText(payee.tin);
            name1.SetText(payee.name1);
            name2.SetText(payee.name2);
            nameControl.SetText(payee.nameControl);
            street.SetText(payee.street);
            street2.SetText(payee.street2);
            // Both halves of the address are the record's, the one it leaves out
            // empty: the address the window carries from the last return it
            // entered belongs to another recipient.
            street3.SetText(payee.street3);
            city.SetText(payee.city);
            state.SetText(payee.state);
            zip.SetText(payee.zip);
            zipExt.SetText(payee.zipExt);
            if (import.account)
                account.SetText(payee.account);
            if (cfsp && !payee.cfsp.isEmpty())
                cfsp->SetAsString(payee.cfsp);
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const IrstaxImport::Payee::Value& value = payee.values[i];
                if (!value.read)
                    continue;
                switch (import.columns[i].kind) {
                case entry::IrstaxColumn::Amount:
                    columns[i].SetAmount(value.amount);
                    break;
                case entry::IrstaxColumn::Flag:
                    columns[i].SetBoolean(value.flag);
                    break;
                case entry::IrstaxColumn::Text:
                case entry::IrstaxColumn::UntrimmedText: {
                    // A field wider in the layout than its column is cut to the
                    // column, and the log says so where the form asks for it.
                    const int size = columns[i].Field()->Size();
                    if (import.columns[i].cutWarned && size > 0 && value.text.size() > size) {
                        warnings << QStringLiteral("Record %1: %2 \"%3\" was cut to %4 characters")
                                        .arg(payee.record)
                                        .arg(import.columns[i].column, value.text)
                                        .arg(size);
                        columns[i].SetText(value.text.left(size));
                    } else {
                        columns[i].SetText(value.text);
                    }
                    break;
                }
                case entry::IrstaxColumn::Date:
                    // A blank date leaves the new return's own; so does one that
                    // is no date, with a line, and the run goes on.
                    if (value.date.isValid())
                        columns[i].Field()->SetAsDate(value.date);
                    else if (!value.text.isEmpty())
                        warnings << QStringLiteral("Record %1: %2 \"%3\" is not a valid date and was left empty")
                                        .arg(payee.record)
                                        .arg(import.columns[i].column, value.text);
                    break;
                }
            }
            if (import.fillReturn)
                import.fillReturn(table, payee, includePayments);
            if (stateTax && !stateTax->AsCurrency().IsZero()) {
                const QString combined = cfsp ? cfsp->AsString().trimmed() : QString();
                QString taken = combined.isEmpty() ? state.Field()->AsString() : combined;
                if (taken.trimmed().isEmpty() && import.clientStateFallback)
                    taken = clientState;
                firstState->SetAsString(taken);
            }
            // The rest of what a post does in an import: the values the form sets.
            if (stamped && Rules().save)
                RecordRules::Apply(table, Rules().save(table, HookClient()));
            rows.Post();
            ShowProgressEvery(100, before + done);
        });
    } catch (const EBadImportFile& bad) {
        Vexa::RaiseFmtError(kUnreadable, {fileName, bad.Message()});
    }
    rows.Finish();
    QLDM->CommitTransaction();
    ShowImportWarnings(warnings);
}

void TEntryWindow::ShowImportWarnings(const QStringList& lines)
{
    if (lines.isEmpty())
        return;
    if (!WarningLog)
        WarningLog = new TfmErrorLog(this);
    WarningLog->ClearLog();
    for (const QString& line : lines)
        WarningLog->AddLogLine(line);
    WarningLog->show();
}

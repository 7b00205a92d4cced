// The services every entry window offers alike: the TIN-matching status and
// the search for the filers of a TIN, the per-form password and the form
// lock behind the client's master password, the copy of another client's
// returns, and the two ways of preparing a correction.
//
// The form passwords and the lock stop only this program: the database file
// itself is not protected by them.
#include "framework/entry/fmTxChild.h"

#include "foundation/PasswordHash.h"
#include "foundation/BulkJob.h"
#include "foundation/QLDMod.h"
#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "foundation/uGetPasswordDlg.h"
#include "framework/clients/ClientDelete.h"
#include "framework/clients/ClientFeedback.h"
#include "framework/clients/LocCli.h"
#include "platform/db/StagedTable.h"
#include "framework/entry/uLocateFilers.h"
#include "framework/dialogs/uPasswordDlg.h"
#include "platform/db/Sql.h"
#include "platform/rtl/Exception.h"
#include "platform/settings/Registry.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SearchDialog.h"
#include "foundation/FormTypes.h"
#include "foundation/MainWindowLink.h"
#include "foundation/MainSettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QScopeGuard>

struct TTaxChild::FetchState {
    // The tables outlive the dialogs that show them.
    db::Table fetch{QLDM->ABSCYearDataBase};
    db::Table fetchClient{QLDM->ABSCYearDataBase, QStringLiteral("Client"), QStringLiteral("CLIENT")};
    ui::SearchDialog fetchDialog;
    ui::SearchDialog fetchClientDialog;
};

namespace {

const QString kTINType = QStringLiteral("TINType");
const QString kTIN = QStringLiteral("TIN");
const QString kName1 = QStringLiteral("Name1");
const QString kCorrectedG = QStringLiteral("CorrectedG");
const QString kCorrectedC = QStringLiteral("CorrectedC");

QString FormTitle(int row)
{
    return row >= 0 && row < Main::kFormTypeCount ? QString::fromLatin1(Main::FormTypes[size_t(row)].Title) : QString();
}

QString TablePrefix(int row)
{
    return row >= 0 && row < Main::kFormTypeCount ? QString::fromLatin1(Main::FormTypes[size_t(row)].TablePrefix)
                                                   : QString();
}

// Copies the current row of from into to by field name, but for the excluded
// fields, the numbering and what the target computes itself.
void CopyReturn(const db::Table& from, db::Table& to, const QStringList& excluded)
{
    for (int i = 0; i < from.FieldCount(); ++i) {
        const db::Field& source = from.Fields(i);
        if (excluded.contains(source.FieldName(), Qt::CaseInsensitive))
            continue;
        db::Field* target = to.FindField(source.FieldName());
        if (!target || target->Kind() != db::FieldKind::Data || target->DataType() == db::FieldType::AutoInc)
            continue;
        target->SetValue(source.Value());
    }
}

// The password dialog of the program, or one of our own while there is none.
template <typename Dialog>
Dialog& SharedDialog(Dialog* shared, std::unique_ptr<Dialog>& own)
{
    if (shared)
        return *shared;
    own = std::make_unique<Dialog>();
    return *own;
}

}  // namespace

TTaxChild::FetchState& TTaxChild::Fetch()
{
    if (!fetch_) {
        fetch_ = std::make_shared<FetchState>();
        ui::SearchDialog& locator = fetch_->fetchDialog;
        locator.setObjectName(QStringLiteral("dlgFetch"));
        locator.SetCaption(StringTable::Load(1047));
        locator.SetSearchTable(&fetch_->fetch);
        locator.SetColumns({{QStringLiteral("Counter"), 6, QStringLiteral("ID #")},
                            {kName1, 30, QStringLiteral("Name")},
                            {QStringLiteral("NameControl"), 4, QStringLiteral("Name Control")},
                            {kTIN, 9, QStringLiteral("Taxpayer ID")},
                            {QStringLiteral("Account"), 15, QStringLiteral("Account")}});
        locator.OnUserButton = [this](ui::SearchDialog& dialog, int button) {
            if (button == 0)
                dlgFetchUserButton1Click();
            else
                dlgFetchUserButton2Click();
            dialog.accept();
        };

        ui::SearchDialog& chooser = fetch_->fetchClientDialog;
        chooser.setObjectName(QStringLiteral("dlgFetchClient"));
        chooser.SetCaption(QStringLiteral("Select the client"));
        chooser.SetSearchTable(&fetch_->fetchClient);
        chooser.SetColumns({{QStringLiteral("Id"), 8, QStringLiteral("Client ID")},
                            {kName1, 30, QStringLiteral("Name")},
                            {kTINType, 3, QStringLiteral("Taxpayer ID")},
                            {kTIN, 9, QStringLiteral("TIN")},
                            {QStringLiteral("TaxYear"), 4, QStringLiteral("Year")},
                            {QStringLiteral("CorrectedReturns"), 9, QStringLiteral("Corrected")}});
        chooser.OnInitDialog = [this](ui::SearchDialog& dialog) { dlgFetchClientInitDialog(dialog); };
    }
    return *fetch_;
}

db::Table& TTaxChild::tbFetch() { return Fetch().fetch; }

db::Table& TTaxChild::tbFetchClient() { return Fetch().fetchClient; }

bool TTaxChild::ExecuteFetch() { return Fetch().fetchDialog.Execute(); }

bool TTaxChild::ExecuteFetchClient() { return Fetch().fetchClientDialog.Execute(); }

// The client table on the window's client; false when it has no such row.
static bool OnClientRow(db::Table& client, const QString& clientId)
{
    if (!client.Active())
        client.Open();
    if (!client.IsEmpty() && client.FieldByName(QStringLiteral("Id")).AsString() == clientId)
        return true;
    return client.Locate(QStringLiteral("Id"), clientId);
}

db::Table& TTaxChild::ClientRow()
{
    db::Table& client = QLDM->Client;
    if (!OnClientRow(client, ClientId))
        Vexa::RaiseError(QStringLiteral("Unexpected error locating client ") + ClientId);
    return client;
}

QString TTaxChild::CurrentTINMatchKey() const
{
    db::Table* table = FormDataSet();
    if (!table || !table->Active())
        return {};
    try {
        return table->FieldByName(kTINType).AsString().trimmed() + table->FieldByName(kTIN).AsString().trimmed() +
               table->FieldByName(kName1).AsString().trimmed();
    } catch (const std::exception&) {
        return {};
    }
}

// ---- TIN matching ------------------------------------------------------------------

void TTaxChild::ShowTINMatchingStatus()
{
    if (!Main::HasWindow())
        return;
    db::Table* table = FormDataSet();
    if (table && table->Active() && !table->IsEmpty())
        Main::Window().ShowTINStatus(TINMatchingApplies,
                                     table->FieldByName(QStringLiteral("BulkTinResult")).AsString(),
                                     int(table->FieldByName(QStringLiteral("BulkTinId")).AsInteger()));
    else
        Main::Window().ShowTINStatus(TINMatchingApplies, QString(), -1);
}

void TTaxChild::LocateFilersByTIN(const QString& tin)
{
    if (!QLDM || !QLDM->ABSCYearDataBase.Connected())
        return;
    Main::Window().ClearMessage();
    if (tin.trimmed().isEmpty()) {
        Main::Window().ShowMessage(QStringLiteral("Search Error"),
                                   QStringLiteral("A TIN has not been specified for this ") + RecipientNoun);
        return;
    }
    std::unique_ptr<TfmLocateFilers> own;
    TfmLocateFilers& list = SharedDialog(fmLocateFilers, own);
    list.ClearList();
    list.SetTIN(tin);
    Main::Window().ShowMessage(QStringLiteral("Search Filers"), QStringLiteral("Filers issuing returns to TIN ") + tin);
    const auto clearMessage = qScopeGuard([] {
        Main::Window().ClearMessage();
    });
    struct Filer {
        QString id;
        int counter;
        QString tin;
    };
    struct Found {
        QString table;
        int row;
        std::vector<Filer> filers;
    };
    std::vector<Found> found;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        // Only the returns tables of a client: a form's prefix and more; the
        // bare prefixes are the templates.
        struct ReturnsTable {
            QString name;
            int row;
        };
        std::vector<ReturnsTable> tables;
        for (const QString& name : QLDM->ABSCYearDataBase.TableNames()) {
            if (name.size() <= 4)
                continue;
            for (int row = 0; row < int(std::size(Main::FormTypes)); ++row) {
                const char* prefix = Main::FormTypes[row].TablePrefix;
                if (qstrlen(prefix) > 0 && name.left(4) == QLatin1String(prefix)) {
                    tables.push_back({name, row});
                    break;
                }
            }
        }
        for (const auto& [table, row] : tables) {
            // A W-2c return names its employee by the SSN column.
            const bool wageCorrection = table.startsWith(QLatin1String("TW2C"));
            const QString column = wageCorrection ? QStringLiteral("SSN") : kTIN;
            const QString sql = QStringLiteral("SELECT T1.\"Id\", T1.\"Counter\", %1 FROM %2 T1 WHERE T1.%3 = ?1 AND "
                                               "T1.\"Void\" = 0")
                                    .arg(wageCorrection ? QStringLiteral("'SSN'") : QStringLiteral("T1.\"TINType\""),
                                         db::Quote(table), db::Quote(column));
            std::vector<Filer> filers;
            try {
                db::Statement st = QLDM->ABSCYearDataBase.Prepare(sql);
                st.BindAll({tin});
                while (st.Step())
                    filers.push_back({db::ReadVariant(st.get(), 0).toString(),
                                      int(db::ReadVariant(st.get(), 1).toLongLong()),
                                      Vexa::FormatTIN(db::ReadVariant(st.get(), 2).toString(), tin, false)});
            } catch (const std::exception&) {
                // A table of another layout has no such column: it holds no return to this TIN.
            }
            if (!filers.empty())
                found.push_back({table, row, std::move(filers)});
        }
    }
    // A client's returns of a protected form are listed only behind its
    // password; a refused one leaves them out and the search goes on.
    for (const Found& hit : found) {
        try {
            CheckClientFormPassword(hit.row, hit.table.mid(4));
        } catch (const rtl::EAbort&) {
            continue;
        }
        for (const Filer& filer : hit.filers)
            list.AddFiler(filer.id, hit.table, filer.counter, filer.tin);
    }
    ui::RunModal(&list);
}

// ---- form passwords and locks ----------------------------------------------------------

QString TTaxChild::FormPasswordColumn() const { return Main::FormPasswordColumn(FormRow()); }

void TTaxChild::CheckClientFormPassword(int row, const QString& clientId)
{
    const QString column = Main::FormPasswordColumn(row);
    if (column.isEmpty() || !QLDM)
        return;
    const QString password = QLDM->Client.Lookup(QStringLiteral("Id"), {clientId}, column).toString();
    if (password.trimmed().isEmpty())
        return;
    if (!Main::HasWindow())
        Vexa::RaiseResError(505);
    Main::Window().CheckFormPassword(row, password, clientId);
}

void TTaxChild::SetFormPassword()
{
    std::unique_ptr<TfmPasswordDlg> own;
    TfmPasswordDlg& dialog = SharedDialog(fmPasswordDlg, own);
    dialog.setWindowTitle(QStringLiteral("Security for Form ") + FormName);
    if (ui::RunModal(&dialog) != QDialog::Accepted)
        rtl::Abort();
    // Only the salted digest is kept, here and in the user's settings: nothing
    // needs the password back.
    const QString stored = dialog.TakePasswordHash();
    const QString column = FormPasswordColumn();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (!column.isEmpty()) {
        db::Table& client = ClientRow();
        client.Edit();
        client.FieldByName(column).SetAsString(stored);
        client.Post();
    }
    Vexa::InfoMessage(QStringLiteral("Password has been successfully recorded."));
    if (ClientDelete::IsClientId(ClientId))
        settings::AppKey().WriteString(QStringLiteral("DEZ\\") + QLatin1String(Main::kYearTag) + QLatin1Char('\\') + ClientId +
                                           QLatin1Char('\\') + FormName,
                                       QStringLiteral("Pswd"), stored);
    settings::AppKey().Flush();
}

void TTaxChild::ClearFormPassword()
{
    if (!CheckMasterPassword(QLatin1Char('C')))
        rtl::Abort();
    if (!Vexa::ConfirmQuestion(QStringLiteral("Okay to clear this client's ") + FormName + QStringLiteral(" password")))
        rtl::Abort();
    const QString column = FormPasswordColumn();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    if (!column.isEmpty()) {
        db::Table& client = ClientRow();
        client.Edit();
        client.FieldByName(column).SetAsString(QString());
        client.Post();
    }
    ui::Beep();
    Vexa::InfoMessage(QStringLiteral("Password has been successfully cleared."));
}

bool TTaxChild::CheckMasterPassword(QChar mode)
{
    ui::Beep();
    db::Table& client = ClientRow();
    const QString stored = client.FieldByName(QStringLiteral("Password")).AsString();
    if (stored.trimmed().isEmpty())
        return true;

    std::unique_ptr<TfmGetPasswordDlg> own;
    TfmGetPasswordDlg& prompt = SharedDialog(fmGetPasswordDlg, own);
    if (mode == QLatin1Char('C'))
        prompt.SetTitle(FormName + QStringLiteral(": Clear Password"));
    else if (mode == QLatin1Char('U'))
        prompt.SetTitle(QStringLiteral("Unlock Form ") + FormName);
    else
        prompt.SetTitle(QStringLiteral("Lock Form ") + FormName);
    prompt.GroupBox1->setTitle(QLatin1Char(' ') + ClientId + QStringLiteral(": Master Password Required "));
    if (ui::RunModal(&prompt) != QDialog::Accepted)
        return false;
    QString typed = prompt.TakePassword();
    const bool accepted = PasswordHash::VerifyMaster(typed, stored, ClientId);
    // A password kept in an old form is replaced by its digest once it has been given.
    const QString rewrite = accepted && PasswordHash::NeedsRewrite(stored) ? PasswordHash::Make(typed) : QString();
    typed.fill(QLatin1Char(' '));
    if (!accepted) {
        Vexa::MessageBoxResText(505, QStringLiteral("Incorrect Master Password"), 1, 0, 0);
        return false;
    }
    if (!rewrite.isEmpty()) {
        client.Edit();
        client.FieldByName(QStringLiteral("Password")).SetAsString(rewrite);
        client.Post();
    }
    return true;
}

bool TTaxChild::LockedAt(const QString& lockedForms, int row)
{
    return row >= 0 && row < lockedForms.size() && lockedForms.at(row) == QLatin1Char('1');
}

QString TTaxChild::WithLock(const QString& lockedForms, int row, bool locked)
{
    QString text = lockedForms;
    if (row < 0)
        return text;
    if (text.size() <= row)
        text = text.leftJustified(row + 1, QLatin1Char('0'));
    text[row] = locked ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

bool TTaxChild::IsFormLocked(const QString& formTitle)
{
    const int row = Main::FormTypeRow(formTitle);
    if (row < 0)
        return false;
    // Asked while the returns table opens: a client without its row has no
    // locks, and that is no reason to stop the opening with a message.
    const QString id = ClientId.isEmpty() ? Main::ClientOnLine : ClientId;
    if (!QLDM || !OnClientRow(QLDM->Client, id))
        return false;
    return LockedAt(QLDM->Client.FieldByName(QStringLiteral("LockedForms")).AsString(), row);
}

void TTaxChild::ToggleFormLock(bool unlock)
{
    if (!CheckMasterPassword(unlock ? QLatin1Char('U') : QLatin1Char('L')))
        rtl::Abort();
    db::Table& client = ClientRow();
    db::Field& locks = client.FieldByName(QStringLiteral("LockedForms"));
    const QString changed = WithLock(locks.AsString(), FormRow(), !unlock);
    client.Edit();
    locks.SetAsString(changed);
    client.Post();
}

// ---- another client's returns ------------------------------------------------------------

void TTaxChild::OpenSourceClientList()
{
    db::Table& clients = tbFetchClient();
    clients.Close();
    // The client on line is an Id of the client rule, so it cannot change the filter's meaning.
    clients.SetFilter(QStringLiteral("ID<>'") + Main::ClientOnLine + QLatin1Char('\''));
    clients.SetFiltered(true);
    clients.SetIndexName(QStringLiteral("CLIENT"));
    clients.Open();
    if (clients.IsEmpty())
        Vexa::RaiseResError(1050);
}

void TTaxChild::dlgFetchClientInitDialog(QDialog& dialog)
{
    dialog.setWindowTitle(QStringLiteral("Select the client whose ") + FormName + QStringLiteral("s you want to import"));
    for (QWidget* child : dialog.findChildren<QWidget*>())
        if (!qobject_cast<QAbstractButton*>(child))
            child->setToolTip(QString());
}

void TTaxChild::ImportAnotherClientsReturns(TClientFeedback* feedback)
{
    db::Table* target = FormDataSet();
    if (!target || ImportBusy)
        return;
    db::Table& clients = tbFetchClient();
    const QString source = clients.FieldByName(QStringLiteral("Id")).AsString().trimmed();
    db::Table& returns = tbFetch();
    returns.Close();
    // The Id names a table: anything outside the client rule has none.
    if (!ClientDelete::IsClientId(source))
        Vexa::RaiseResFmtError(1061, {FormName, source});
    returns.SetTableName(TablePrefix(FormRow()) + source);
    returns.SetIndexName(target->IndexName());
    returns.SetFilter(QStringLiteral("Void=False"));
    returns.SetFiltered(true);

    CheckClientFormPassword(FormRow(), source);

    // The search dialog's grid watches this table: told of the open, it
    // would count the other client's returns, a million of them as long as
    // the window may wait, before anything is asked. It hears nothing until
    // the table is closed again.
    returns.DisableControls();
    const auto enableControls = qScopeGuard([&returns] { returns.EnableControls(); });
    std::unique_ptr<TLocateClientFeedback> ownFeedback;
    if (!feedback) {
        ownFeedback = std::make_unique<TLocateClientFeedback>(this);
        feedback = ownFeedback.get();
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    try {
        if (!returns.Exists())
            throw std::runtime_error("no table");
        returns.Open();
    } catch (const std::exception&) {
        Vexa::RaiseResFmtError(1061, {FormName, source});
    }
    // Escape while the other client's returns are counted ends the command before anything is asked.
    const std::optional<qint64> counted = BulkJob::CountRows(returns);
    if (!counted) {
        returns.Close();
        rtl::Abort();
    }
    const int total = int(*counted);
    if (total == 0) {
        returns.Close();
        Vexa::RaiseResFmtError(1063, {source});
    }
    restoreCursor.dismiss();
    QApplication::restoreOverrideCursor();
    if (Vexa::ConfirmImport(QStringLiteral("Client \"") + source + QStringLiteral("\" contains ") +
                            QString::number(total) + QStringLiteral(" non-void return") +
                            (total > 1 ? QStringLiteral("s.") : QStringLiteral("."))) != ui::Yes) {
        returns.Close();
        return;
    }

    feedback->StartProgress(StringTable::Fmt(538, {source}), total);
    Main::Window().ProgressMessage(QStringLiteral("Importing..."),
                                   FormName + QStringLiteral(" returns from client \"") + source + QLatin1Char('"'),
                                   200, total);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::DataSource* dataSource = FormDataSource();
    target->DisableControls();
    if (dataSource)
        dataSource->SetEnabled(false);
    ImportBusy = true;
    bool committed = false;
    // Whatever happens, the window gets its table back on its first return.
    const auto finish = qScopeGuard([&] {
        if (!committed)
            QLDM->RollbackTransaction();
        QApplication::restoreOverrideCursor();
        if (dataSource)
            dataSource->SetEnabled(true);
        target->EnableControls();
        returns.Close();
        try {
            target->Cancel();
            target->Refresh();
            target->First();
        } catch (const std::exception&) {
            // The failure that ended the import is the one to report.
        }
        ImportBusy = false;
        Main::Window().ClearMessage();
    });

    QLDM->StartTransaction();
    // The copies wait aside until the last one is made: a Cancel meanwhile
    // leaves the table's pages untouched, so its rollback is short however
    // many returns either client holds.
    db::StagedTable staged(target->GetDatabase(), target->TableName());
    // Escape cancels the copy; the window answers meanwhile.
    BulkJob job;
    int done = 0;
    int imported = 0;
    int excluded = 0;
    for (returns.First(); !returns.Eof(); returns.Next()) {
        if (!feedback->Step(++done, returns.FieldByName(NameColumn).AsString()) || !job.Step(done))
            rtl::Abort();
        try {
            target->Insert();
            // A copy is a return of its own: its identifier must not be the source's,
            // or the two clients' encrypted PDFs, which are named by it, would take one name.
            CopyReturn(returns, *target, {QStringLiteral("RGuid")});
            target->FieldByName(QStringLiteral("Id")).SetAsString(ClientId);
            if (db::Field* guid = target->FindField(QStringLiteral("RGuid")))
                guid->SetAsString(NewRecordGuid());
            target->Post();
            ++imported;
        } catch (const std::exception&) {
            // One return that cannot be taken is left out; the rest go on.
            target->Cancel();
            ++excluded;
        }
        feedback->Counters(excluded, imported);
    }
    if (!staged.MoveIntoPlace([&job](qint64) { return job.Step(job.Done()); }))
        rtl::Abort();
    // The commit's fsync would hold the window as long as the disk takes; a
    // Cancel heard meanwhile still leaves the table as it was.
    if (!job.WriteBackDatabase(QLDM->ABSCYearDataBase.FileName()))
        rtl::Abort();
    QLDM->CommitTransaction();
    committed = true;
    feedback->Finish();
}

// ---- corrections --------------------------------------------------------------------------

void TTaxChild::OpenCorrectionSource(int mode)
{
    FetchState& fetch = Fetch();
    fetch.fetchDialog.SetCaption(StringTable::Load(1047));
    fetch.fetch.Close();
    if (mode == 0) {
        fetch.fetchDialog.SetUserButtons({QStringLiteral("Type 1"), QStringLiteral("Type 2")});
        fetch.fetchDialog.SetOkCancelVisible(false);
    } else {
        fetch.fetchDialog.SetUserButtons({});
        fetch.fetchDialog.SetOkCancelVisible(true);
    }
    const QString sourceId = ClientRow().FieldByName(QStringLiteral("SourceId")).AsString().trimmed();
    const QString title = FormTitle(FormRow());
    const QString table = TablePrefix(FormRow()) + sourceId;
    // The source Id names a table: anything outside the client rule has none.
    if (!ClientDelete::IsClientId(sourceId) || !QLDM->ABSCYearDataBase.TableExists(table))
        Vexa::RaiseError(QStringLiteral("Original ") + title + QStringLiteral(" forms do not exist for source filer ") +
                         sourceId);
    CheckClientFormPassword(FormRow(), sourceId);
    fetch.fetch.SetTableName(table);
    fetch.fetch.SetFilter(QString());
    fetch.fetch.SetFiltered(false);
    fetch.fetch.Open();
    db::Table* form = FormDataSet();
    const QString index = form ? form->IndexName() : QString();
    if (fetch.fetch.IndexNames().contains(index, Qt::CaseInsensitive))
        fetch.fetch.SetIndexName(index);
    if (fetch.fetch.IsEmpty()) {
        fetch.fetch.Close();
        Vexa::RaiseResFmtError(1049, {title + QStringLiteral(" (for client \"") + sourceId + QStringLiteral("\")")});
    }
}

void TTaxChild::dlgFetchUserButton1Click() { CopyReturnForCorrection(0); }

void TTaxChild::dlgFetchUserButton2Click()
{
    CreateIdentifyingTransaction();
    FormDataSet()->Post();
    const QString caption = StringTable::Load(558);
    if (Vexa::MessageBoxText(QStringLiteral("The IDENTIFYING transaction has been successfully created.\r\n"
                                            "Do you want a CORRECTION transaction to be created?"),
                             caption, 4, 0, 4) == ui::Yes) {
        FormDataSet()->Insert();
        CopyReturnForCorrection(1);
        Vexa::MessageBoxText(QStringLiteral("A CORRECTION transaction has been created but not posted.\r\n"
                                            "Make your changes to this transaction before posting."),
                             caption, 1, 0, 2);
    } else {
        Vexa::MessageBoxText(QStringLiteral("A CORRECTION transaction has NOT been created!\r\n"
                                            "One must be created in order to record your corrections."),
                             caption, 1, 0, 3);
    }
}

void TTaxChild::CreateIdentifyingTransaction()
{
    db::Table& form = *FormDataSet();
    const db::Table& original = tbFetch();
    form.Cancel();
    form.Insert();
    form.FieldByName(kCorrectedG).SetAsBoolean(true);
    // The identity of the payee only: the amount boxes stay empty.
    for (int i = 0; i < original.FieldCount(); ++i) {
        const db::Field& field = original.Fields(i);
        const db::FieldType type = field.DataType();
        const bool identity = type == db::FieldType::String || type == db::FieldType::Date ||
                              type == db::FieldType::DateTime ||
                              field.FieldName().compare(QLatin1String("Foreign"), Qt::CaseInsensitive) == 0;
        db::Field* target = form.FindField(field.FieldName());
        if (identity && target && target->Kind() == db::FieldKind::Data)
            target->SetValue(field.Value());
    }
    form.FieldByName(QStringLiteral("Id")).SetAsString(ClientId);
    SetTINMatchKey(CurrentTINMatchKey());
}

void TTaxChild::CopyReturnForCorrection(int mode)
{
    db::Table& form = *FormDataSet();
    CopyReturn(tbFetch(), form,
               {QStringLiteral("Counter"), kCorrectedG, kCorrectedC, QStringLiteral("Printed"), QStringLiteral("Summary"),
                QStringLiteral("Mag")});
    form.FieldByName(QStringLiteral("Id")).SetAsString(ClientId);
    SetTINMatchKey(CurrentTINMatchKey());
    form.FieldByName(kCorrectedG).SetAsBoolean(mode == 0);
    form.FieldByName(kCorrectedC).SetAsBoolean(mode == 1);
}

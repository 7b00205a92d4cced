/*
 * Deletes the client on the list's current row, but only after passing a chain of refusals: a
 * malformed Id, the client on line in this session or in any session in ActiveUsers, a wrong
 * master password, or a declined confirmation. The delete removes the CSID rows, the TW3C row when
 * that table exists, each returns table ReturnsTables finds, and last the list's row, all inside
 * one transaction that is rolled back on any exception. RefreshCursors runs on every exit path, so
 * both Client cursors are reread whether the delete committed, failed or was declined.
 */
#include "framework/clients/ClientDelete.h"

#include "foundation/PasswordHash.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/uGetPasswordDlg.h"
#include "platform/db/Sql.h"
#include "platform/ui/ModalRunner.h"
#include "foundation/FormTypes.h"
#include "foundation/MainSettings.h"

#include <QDialog>
#include <QRegularExpression>
#include <memory>

namespace ClientDelete {

namespace {

// Stands in for a user's possessive in message 1009 when the client is on line in this very
// session.
const QString kWho = QStringLiteral("THIS");

// True when the operator typed the client's master password.
bool MasterPasswordAccepted(const QString& clientId, const QString& stored)
{
    std::unique_ptr<TfmGetPasswordDlg> own;
    // The shared dialog is used when it exists; otherwise one is made here and owned by own, which
    // frees it when the function returns.
    TfmGetPasswordDlg* dialog = fmGetPasswordDlg;
    if (!dialog) {
        own = std::make_unique<TfmGetPasswordDlg>();
        dialog = own.get();
    }
    // Cancelling the dialog ends the whole command with the silent abort instead of counting as a
    // wrong password.
    if (ui::RunModal(dialog) != QDialog::Accepted)
        rtl::Abort();
    QString typed = dialog->TakePassword();
    const bool same = PasswordHash::VerifyMaster(typed, stored, clientId);
    // Overwrites this copy of the typed password with spaces once the check is done.
    typed.fill(QLatin1Char(' '));
    return same;
}

// Cancels and rereads both Client cursors after the command, whatever happened.
void RefreshCursors(TQLDM& dm, db::Table& list)
{
    // Each cursor is tried on its own, so a failure on the list still lets dm.Client be refreshed.
    for (db::Table* t : {&list, &dm.Client}) {
        try {
            t->Cancel();
            t->Refresh();
        } catch (const std::exception&) {
            // The error that ended the command is the one the operator needs.
        }
    }
}

}  // namespace

bool IsClientId(const QString& id)
{
    // Anchored at both ends: "AB12" matches, while "ab12", "" and the nine-character "ABCDEFGHI"
    // do not.
    static const QRegularExpression rule(QStringLiteral("^[A-Z0-9]{1,8}$"));
    return rule.match(id).hasMatch();
}

QStringList UsersOnClient(TQLDM& dm, const QString& clientId)
{
    QStringList users;
    // With ActiveUsers closed there is no session list, and the empty result lets the delete go
    // ahead.
    if (!dm.ActiveUsers.Active())
        return users;
    db::Statement st = dm.ABSCYearDataBase.Prepare(
        QStringLiteral("SELECT \"UserID\" FROM \"ActiveUsers\" WHERE trim(\"ClientID\") = ?1 AND trim(\"UserID\") <> '' "
                       "ORDER BY rowid"));
    // Both the bound Id and the stored ClientID are trimmed, so padding on either side cannot hide
    // a session.
    st.BindAll({clientId.trimmed()});
    while (st.Step())
        users << db::ReadVariant(st.get(), 0).toString();
    return users;
}

QStringList ReturnsTables(TQLDM& dm, const QString& clientId)
{
    QStringList tables;
    if (!IsClientId(clientId))
        return tables;
    for (const TFormTypeInfo& type : Main::FormTypes) {
        const QString name = QLatin1String(type.TablePrefix) + clientId;
        // A form type with an empty prefix is skipped; otherwise its name would be the bare Id.
        if (*type.TablePrefix && dm.ABSCYearDataBase.TableExists(name))
            tables << name;
    }
    return tables;
}

void DeleteClient(TQLDM& dm, db::Table& list)
{
    try {
        // Rereads the row so the checks below see the client as it is stored now.
        list.Refresh();
        // The record lock keeps a client that another workstation edits.
        list.Edit();
        const QString id = list.FieldByName(QStringLiteral("Id")).AsString().trimmed();
        if (!IsClientId(id))
            Vexa::RaiseError(QStringLiteral("Unable to delete this client!\r\nThere is a problem with the Client ID."));
        if (id == Main::ClientOnLine)
            Vexa::RaiseResFmtError(1009, {id, kWho});
        const QStringList users = UsersOnClient(dm, id);
        // A single user gets 1009 with that user's possessive, the same message as this session's
        // own case; two or more users get 1053 with the names joined by commas.
        if (users.size() == 1)
            Vexa::RaiseResFmtError(1009, {id, Vexa::Possessive(users.front())});
        if (users.size() > 1)
            Vexa::RaiseResFmtError(1053, {id, Vexa::CommaText(users)});

        const QString what = QStringLiteral("Client ") + id + QStringLiteral(": ") +
                             list.FieldByName(QStringLiteral("Name1")).AsString();
        const QString password = list.FieldByName(QStringLiteral("Password")).AsString();
        // A blank stored password skips the prompt; a wrong one raises 505.
        if (!password.trimmed().isEmpty() && !MasterPasswordAccepted(id, password))
            Vexa::RaiseResError(505);
        if (!Vexa::ConfirmDelete(what, true))
            rtl::Abort();

        // One transaction: either the client and all it owns go, or nothing does.
        dm.StartTransaction();
        try {
            dm.ABSWorkQuery.SetSQL(QStringLiteral("DELETE FROM \"CSID\" WHERE \"ClientID\" = ?"));
            dm.ABSWorkQuery.SetParams({id});
            dm.ABSWorkQuery.ExecSQL();
            if (dm.ABSCYearDataBase.TableExists(QStringLiteral("TW3C"))) {
                dm.ABSWorkQuery.SetSQL(QStringLiteral("DELETE FROM \"TW3C\" WHERE \"Id\" = ?"));
                dm.ABSWorkQuery.SetParams({id});
                dm.ABSWorkQuery.ExecSQL();
            }
            for (const QString& table : ReturnsTables(dm, id))
                dm.ABSCYearDataBase.DropTable(table);
            // The edit that was opened only for the lock is cancelled before Delete, and the row
            // goes last, after everything that refers to its Id.
            list.Cancel();
            list.Delete();
            dm.CommitTransaction();
        } catch (...) {
            dm.RollbackTransaction();
            throw;
        }
    } catch (...) {
        RefreshCursors(dm, list);
        throw;
    }
    RefreshCursors(dm, list);
}

}  // namespace ClientDelete

// The client on line and this session's row of ActiveUsers.
#include "framework/clients/ClientDelete.h"
#include "framework/clients/LocCli.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "foundation/VexaSystem.h"
#include "platform/db/Table.h"
#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"
#include "platform/ui/Guard.h"
#include "foundation/MainSettings.h"

#include <QApplication>
#include <QDate>

namespace {

// The index under which both Client cursors and the session lookup find a client by its Id.
const QString kSessionIndexId = QStringLiteral("CLIENT");

// A client of a later year than this program's belongs to a later version.
bool OfALaterYear(const QString& taxYear)
{
    bool number = false;
    const int year = taxYear.trimmed().toInt(&number);
    // The program's year is the last four characters of kYearTag. A TaxYear one above it gives 1
    // January of that year, which is after 31 December of ours, so the result is true. The same
    // year gives false. Text that is not a number gives false whatever its value.
    const int ours = QString::fromLatin1(Main::kYearTag).right(4).toInt();
    return number && QDate(year, 1, 1) > QDate(ours, 12, 31);
}

}  // namespace

void TqlLocateClient::PutOnLine(const QString& clientId)
{
    // An empty Id does nothing. SelectClient then reports false because ClientOnLine no longer
    // matches.
    if (clientId.isEmpty())
        return;
    TQLDM& dm = *QLDM;
    db::Table& mine = *client_;
    db::Table& shared = dm.Client;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The list's index is saved before the switch to CLIENT, so cleanUp can give both cursors
    // their order back.
    const QString index = mine.IndexName();
    // Whatever happened, neither cursor stays in edit and both keep the list's order.
    auto cleanUp = [&] {
        for (db::Table* t : {&mine, &shared})
            ui::Guard([t, &index] {
                t->Cancel();
                t->SetIndexName(index);
            });
        ui::Guard([&dm] {
            if (dm.ActiveUsers.Active())
                dm.ActiveUsers.Refresh();
        });
        QApplication::restoreOverrideCursor();
    };
    try {
        for (db::Table* t : {&mine, &shared}) {
            t->SetIndexName(kSessionIndexId);
            t->Refresh();
        }
        // A client gone from the list, or one marked inactive, ends the call silently.
        if (!mine.FindKey({clientId}) || mine.FieldByName(QStringLiteral("InActive")).AsBoolean())
            rtl::Abort();
        const QString id = mine.FieldByName(QStringLiteral("Id")).AsString();
        if (OfALaterYear(mine.FieldByName(QStringLiteral("TaxYear")).AsString()))
            Vexa::RaiseResFmtError(1016, {id});
        if (!shared.FindKey({clientId}))
            rtl::Abort();
        // Another session editing the client holds its record lock: the
        // edit fails there, with the data module's lock message.
        shared.Edit();
        EditSessionRow();
        dm.ActiveUsers.FieldByName(QStringLiteral("ClientID")).SetAsString(id);
        dm.ActiveUsers.Post();
        // ClientOnLine is set only after the session row is posted, so a failure leaves the
        // previous state in both places.
        Main::ClientOnLine = id;
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}

bool TqlLocateClient::SelectClient(const QString& clientId)
{
    // Guard shows any error and returns false. The Id check also catches the silent returns: an
    // empty Id, or an abort, leaves ClientOnLine different from the Id asked for.
    const bool done = ui::Guard([&] { PutOnLine(clientId); });
    return done && !clientId.isEmpty() && Main::ClientOnLine.trimmed() == clientId.trimmed();
}

void TqlLocateClient::ReleaseActiveClient()
{
    db::Table& users = QLDM->ActiveUsers;
    try {
        // A missing session row is appended again by EditSessionRow, so the release still records
        // an empty ClientID.
        EditSessionRow();
        users.FieldByName(QStringLiteral("ClientID")).SetAsString(QString());
        users.Post();
    } catch (...) {
        // On failure the pending edit is cancelled, and ClientOnLine keeps its value.
        users.Cancel();
        throw;
    }
    users.Refresh();
    Main::ClientOnLine.clear();
}

// Finds the row whose UserID and MyGuid, both trimmed, match this user and session. The cursor is
// left on that row for the caller to edit. A closed table gives false without a scan.
bool TqlLocateClient::FindSessionRow()
{
    db::Table& users = QLDM->ActiveUsers;
    if (!users.Active())
        return false;
    users.Refresh();
    const QString user = Vexa::WindowsUserName();
    for (users.First(); !users.Eof(); users.Next())
        if (users.FieldByName(QStringLiteral("UserID")).AsString().trimmed() == user &&
            users.FieldByName(QStringLiteral("MyGuid")).AsString().trimmed() == Main::SessionGuid)
            return true;
    return false;
}

void TqlLocateClient::EditSessionRow()
{
    db::Table& users = QLDM->ActiveUsers;
    if (FindSessionRow()) {
        users.Edit();
        return;
    }
    // The row went (the logged-users window removes rows): this session signs in again.
    users.Append();
    users.FieldByName(QStringLiteral("UserID")).SetAsString(Vexa::WindowsUserName());
    users.FieldByName(QStringLiteral("LogonDate")).SetAsDateTime(sys::Now());
    users.FieldByName(QStringLiteral("MyGuid")).SetAsString(Main::SessionGuid);
}

int TqlLocateClient::CountSessionsOnClient(const QString& clientId)
{
    // Counts every session that ClientDelete finds on the client, this one included when it is
    // there.
    return int(ClientDelete::UsersOnClient(*QLDM, clientId).size());
}

QString TqlLocateClient::UsersOnClient(const QString& clientId)
{
    return Vexa::CommaText(ClientDelete::UsersOnClient(*QLDM, clientId));
}

bool TqlLocateClient::IsOnLineHere(const QString& clientId)
{
    // True only when this session's row exists and names the client. Both sides are trimmed.
    return FindSessionRow() &&
           QLDM->ActiveUsers.FieldByName(QStringLiteral("ClientID")).AsString().trimmed() == clientId.trimmed();
}

#pragma once
// Deleting a client: its state identification numbers, its W-3c totals, the
// returns tables of every form type and last its Client row, all in one
// transaction, so that a failure part-way leaves the client whole. Refused
// while any session has the client on line; the master password is asked
// when one is set.
#include <QString>
#include <QStringList>

class TQLDM;

namespace db {
class Table;
}

namespace ClientDelete {

// A client Id as the program makes them: 1 to 8 of A-Z and 0-9. Only such an
// Id is ever joined to a table prefix.
bool IsClientId(const QString& id);

// The users of the sessions that have the client on line (rows of
// ActiveUsers with a user name), this session included; none while
// ActiveUsers is closed.
QStringList UsersOnClient(TQLDM& dm, const QString& clientId);

// The returns tables of the client that exist, in the order of the form types.
QStringList ReturnsTables(TQLDM& dm, const QString& clientId);

// Deletes the client of the current row of list (the management window's
// own Client cursor). Errors are shown and end with the silent abort; a
// declined prompt ends silently; either way nothing is deleted.
void DeleteClient(TQLDM& dm, db::Table& list);

}  // namespace ClientDelete

#pragma once
// The Recipient Master command of client management: brings the shared
// Recipient lookup up to date from the IRS returns of every client, asks for
// the listing's layout and order, and previews the recipient master.
#include <QStringList>

class TQLDM;

namespace db {
class Database;
}

namespace RecipientMaster {

// The IRS returns tables of every client in the file, sorted by name: a
// table prefix of an IRS form type followed by a client Id. The wage forms'
// tables and tables that only begin like a returns table are left out.
QStringList IrsReturnsTables(db::Database& database);

// The whole command. An error ends it and goes on to the caller, once the
// part of the lookup rebuild that was not committed has been rolled back.
void Run(TQLDM& dm);

}  // namespace RecipientMaster

#pragma once
// The row-by-row tools of the entry windows, without the window: generated
// account numbers for the returns that have none, the copy of every return's
// payee into the shared taxpayer database, and the address a return asks the
// postal service's ZIP code lookup for. The bulk changes run inside one
// transaction of the data module: a run that fails keeps nothing.
#include <QString>
#include <QUrl>
#include <functional>

class TQLDM;

namespace db {
class Table;
}

namespace AccountNumbers {

// The number of an account: the upper-cased first character of name1 and the
// number (0 to 999,999,999) in 9 digits; the 9 digits alone without a name.
QString Make(const QString& name1, qint64 number);

// Whether a row of the table holds that account (case ignored, as the
// account index does).
bool InUse(db::Table& table, const QString& account);

// A new account number for name1 that no row of the table holds yet, drawn
// from the program's random source; a number already held is drawn again.
QString NewAccountNumber(db::Table& table, const QString& name1);

// Called once per row walked.
using Step = std::function<void()>;

// The two visits of the runs below, on the table's current row: a new
// account for a return that is not void and has none (true when given), and
// the return handed to the taxpayer database (always true).
bool AssignRow(db::Table& table);
bool UpdateTaxpayerRow(TQLDM& dm, db::Table& table);

// Gives every return that is not void and whose account is blank a new
// account number, one post per row (the table's own post checks run), walking
// the table in natural order. A refused post ends the run with its error and
// nothing of the run is kept. The table is left on the row and in the index
// it had. The number of returns given an account.
int Assign(TQLDM& dm, db::Table& table, const Step& step = {});

// Hands every return, void ones included, to the data module's taxpayer
// database (which takes those with a TIN and a name). The table is left on
// the row and in the index it had. The number of returns walked.
int UpdateTaxpayerDatabase(TQLDM& dm, db::Table& table, const Step& step = {});

}  // namespace AccountNumbers

namespace AddressVerification {

struct Address {
    QString street, street2, apartment, city, state, zip;
};

// The address of the table's current row (in any state of the table).
Address OfCurrentRow(const db::Table& table);

// The postal service's ZIP code lookup for the address: the second address
// line is the trimmed second street, or the trimmed apartment when that is
// blank. Every value is encoded, so nothing typed can change the page asked for.
QUrl LookupPage(const Address& address);

// Opens the lookup page in the default browser; when it cannot be opened,
// the postal service's own page instead.
void Open(const Address& address);

}  // namespace AddressVerification

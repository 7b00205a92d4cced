#pragma once
// A change made return by return over a whole returns table, as the tools
// of the entry windows make them (account numbers, the taxpayer database,
// apportionment): the rows are walked in one order inside one transaction,
// so that the run changes every row or none. A step before each row moves
// the meter and may stop the run (Cancel): then, as after an error, nothing
// of the run is kept. However the run ends, the table is back on the row and
// in the index it had.
#include <QString>
#include <functional>

namespace db {
class Database;
class Table;
}  // namespace db

namespace RowUpdate {

// Called before each row; false stops the run and rolls it back.
using Step = std::function<bool()>;
// Changes the current row (editing and posting it itself); true when it did.
using Visit = std::function<bool()>;

struct Result {
    int changed = 0;         // rows the visit changed (0 when cancelled)
    bool cancelled = false;
};

// Walks the table from its first row in the order of the index `order` (the
// natural order unless said), in one transaction of database, the database
// the table lives in. An error of a visit rolls the run back and is thrown
// on once the table is restored.
Result Run(db::Database& database, db::Table& table, const Visit& visit, const Step& step = {},
           const QString& order = QStringLiteral("IX_DEFAULT"));

}  // namespace RowUpdate

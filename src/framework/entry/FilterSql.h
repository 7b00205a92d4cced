#pragma once
// The amount conditions of the filter dialog as the filter text the entry
// windows run ("Box1 >= 600 AND Box2 < 10"), and the two statements of the
// Filtering command. The text is read by the dataset layer's filter reader,
// so column names are checked against the table and every value is bound:
// a condition can only change which returns match.
#include <QString>
#include <optional>
#include <vector>

class TQLDM;

namespace db {
class Database;
}

namespace FilterSql {

// Operator codes as the dialog's buttons carry them.
enum Operator : int { opLT = 0, opLE = 1, opEQ = 2, opGE = 3, opGT = 4 };

// " < ", " <= ", " = ", " >= ", " > "; empty for any other code.
QString OperatorText(int code);

struct Condition {
    QString column;  // a money column of the table
    int code = opEQ;
    QString value;   // the amount in the general number format: 600, 1234.5, -12
};

// The text that matches no return.
inline constexpr const char* kNoMatch = "1 = 0";

// The conditions joined with " AND " ("1 = 0" when there is none), then
// " AND Box3Type = \"type\"" when a type is given. A column that is not a
// plain field name, a value that is not an amount or an unknown operator
// raises db::FilterError: they never reach the text.
QString FilterText(const std::vector<Condition>& conditions, const std::optional<QString>& type = std::nullopt);

// Every void return of the table becomes not void; the number changed.
int ClearVoids(db::Database& database, const QString& table);
// Every return that meets the filter text becomes void; the number changed.
// A text the filter reader refuses (an unknown column) raises db::FilterError
// and changes nothing.
int VoidMatching(db::Database& database, const QString& table, const QString& filter);

// The Filtering command's changes in one transaction of the data module:
// every VOID mark cleared first when asked, then every return that meets the
// filter text marked VOID. While another program edits a return of the
// table it raises "Table is locked" before changing anything; when a statement
// fails nothing is kept and its error is raised.
void MarkVoids(TQLDM& dm, const QString& table, bool clearVoids, const QString& filter);

}  // namespace FilterSql

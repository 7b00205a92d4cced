#pragma once
// A new return that starts from chosen columns of the current one (an
// additional owner of the same apartment takes its address, shares and
// period): the values are taken from the return shown, and given to the new
// return once its own defaults are set, so that they win over them. What the
// columns are is the form's description; the TIN, names, amounts and marks
// are never among them unless it says so.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace db {
class Table;
}

namespace CarryReturn {

struct Values {
    QStringList columns;
    QVariantList values;
};

// The columns' values on the table's current row. A column the table does
// not hold is a fault of the description: the engine's "Field not found".
Values Take(const db::Table& table, const QStringList& columns);
// Sets them on the table's current row (the new return, being inserted).
void Give(db::Table& table, const Values& values);

}  // namespace CarryReturn

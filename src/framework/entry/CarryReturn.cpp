/*
 * Copies named column values off the current row and back onto another row, pairing each value
 * with its column by position.
 */
#include "framework/entry/CarryReturn.h"

#include "platform/db/Table.h"

namespace CarryReturn {

Values Take(const db::Table& table, const QStringList& columns)
{
    Values taken{columns, {}};
    for (const QString& column : columns)
        taken.values << table.FieldByName(column).Value();
    return taken;
}

void Give(db::Table& table, const Values& values)
{
    for (qsizetype i = 0; i < values.columns.size(); ++i)
        table.FieldByName(values.columns[i]).SetValue(values.values.value(i));
}

}  // namespace CarryReturn

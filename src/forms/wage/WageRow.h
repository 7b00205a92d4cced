#pragma once
// The columns of a W-2 or W-2c row (or of the client) as the wage units read
// them. Most read a column the row may lack (a row of another form, a
// calculated column the row has not got yet) as empty, false or zero; the
// Field ones read the row's own columns, where a missing one is a fault and
// raises.
#include "platform/db/Table.h"
#include "platform/rtl/Currency.h"

#include <QLatin1String>
#include <QString>

namespace WageRow {

inline QString Text(const db::Table& row, const QString& column)
{
    const db::Field* field = row.FindField(column);
    return field ? field->AsString() : QString();
}
inline QString Text(const db::Table& row, const char* column) { return Text(row, QLatin1String(column)); }

inline bool Flag(const db::Table& row, const char* column)
{
    const db::Field* field = row.FindField(QLatin1String(column));
    return field && field->AsBoolean();
}

inline Currency Money(const db::Table& row, const QString& column)
{
    const db::Field* field = row.FindField(column);
    return field ? field->AsCurrency() : Currency();
}
inline Currency Money(const db::Table& row, const char* column) { return Money(row, QLatin1String(column)); }

inline QString FieldText(const db::Table& row, const QString& column) { return row.FieldByName(column).AsString(); }
inline QString FieldText(const db::Table& row, const char* column) { return FieldText(row, QLatin1String(column)); }

inline bool FieldFlag(const db::Table& row, const char* column)
{
    return row.FieldByName(QLatin1String(column)).AsBoolean();
}

}  // namespace WageRow

#pragma once
// A return written straight into a returns table, past the window's checks:
// the zero amounts and cleared marks a new return has, then the values given.
#include "platform/db/Database.h"
#include "platform/db/Table.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace testsupport {

inline void AppendReturn(db::Database& database, const QString& table,
                         const std::vector<std::pair<const char*, QVariant>>& values)
{
    db::Table returns(database, table);
    returns.Open();
    returns.Append();
    for (int i = 0; i < returns.FieldCount(); ++i)
        if (returns.Fields(i).DataType() == db::FieldType::Currency)
            returns.Fields(i).SetAsCurrency(Currency());
        else if (returns.Fields(i).DataType() == db::FieldType::Boolean)
            returns.Fields(i).SetAsBoolean(false);
    for (const auto& [name, value] : values)
        returns.FieldByName(QLatin1String(name)).SetValue(value);
    returns.Post();
}

}  // namespace testsupport

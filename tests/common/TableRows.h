#pragma once
// Writes the one row of a single-row table (the transmitter, a client's
// settings row): opened when closed, edited when it has the row, appended
// when empty, each named column set from its text, then posted.
#include "platform/db/Table.h"

#include <QString>
#include <utility>
#include <vector>

namespace testsupport {

inline void WriteOnlyRow(db::Table& table, const std::vector<std::pair<const char*, QString>>& values)
{
    if (!table.Active())
        table.Open();
    table.First();
    if (table.IsEmpty())
        table.Append();
    else
        table.Edit();
    for (const auto& [name, value] : values)
        table.FieldByName(QLatin1String(name)).SetAsString(value);
    table.Post();
}

}  // namespace testsupport

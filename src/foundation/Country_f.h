#pragma once
// The shared table Country: the IRS country codes.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace Country_f {

inline constexpr std::string_view TableName = "Country";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace Country_f

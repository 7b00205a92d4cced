#pragma once
// The shared table ActiveUsers: one row per running program.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace ActiveUsers_f {

inline constexpr std::string_view TableName = "ActiveUsers";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace ActiveUsers_f

#pragma once
// The shared table Employee: the employee lookup, one row per TIN.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace Employee_f {

inline constexpr std::string_view TableName = "Employee";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace Employee_f

#pragma once
// The W-3c table TW3C: one row of corrected totals and explanations per client.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace W3C_f {

inline constexpr std::string_view TableName = "TW3C";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace W3C_f

#pragma once
// The shared table States: the states, territories and military post offices.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace States_f {

inline constexpr std::string_view TableName = "States";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace States_f

#pragma once
// The shared table States: the states, territories and military post offices.
#include "platform/db/Schema.h"

#include <span>

#include <string_view>

namespace db {
class Database;
}

namespace States_f {

inline constexpr std::string_view TableName = "States";

db::TableDef Definition();
// The columns, which the CF/SF state table shares.
std::span<const db::FieldDef> Fields();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace States_f

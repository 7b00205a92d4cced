#pragma once
// The shared table Client: one row per client (filer, payer, employer).
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace Client_f {

inline constexpr std::string_view TableName = "Client";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace Client_f

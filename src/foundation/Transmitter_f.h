#pragma once
// The shared table Transmitter: the one row of transmitter, submitter and log-in data.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace Transmitter_f {

inline constexpr std::string_view TableName = "Transmitter";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace Transmitter_f

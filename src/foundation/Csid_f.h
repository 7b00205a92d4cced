#pragma once
// The shared table CSID: the clients' identification numbers in the states.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace Csid_f {

inline constexpr std::string_view TableName = "CSID";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace Csid_f

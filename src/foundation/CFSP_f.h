#pragma once
// The shared table CFSPPS: the states of the combined federal/state filing program.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace CFSP_f {

inline constexpr std::string_view TableName = "CFSPPS";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace CFSP_f

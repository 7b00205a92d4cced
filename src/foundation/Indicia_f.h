#pragma once
// The shared table Indicia: the one row of postage indicia and barcode identifiers.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace Indicia_f {

inline constexpr std::string_view TableName = "Indicia";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace Indicia_f

#pragma once
// The 1099-C returns table of a client: T005 followed by the client Id.
#include "platform/db/Schema.h"

#include <QString>
#include <string_view>

namespace db {
class Database;
}

namespace C_f {

inline constexpr std::string_view Prefix = "T005";

// The definition of the table of clientId; an empty Id names the bare prefix.
db::TableDef Definition(const QString& clientId);
// Creates the table of clientId in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database, const QString& clientId);

}  // namespace C_f

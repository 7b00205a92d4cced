#pragma once
// The W-2 returns table of a client: T0W2 followed by the client Id.
#include "platform/db/Schema.h"

#include <QString>
#include <string_view>

namespace db {
class Database;
}

namespace W2_f {

inline constexpr std::string_view Prefix = "T0W2";

// The definition of the table of clientId; an empty Id names the bare prefix.
db::TableDef Definition(const QString& clientId);
// Creates the table of clientId in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database, const QString& clientId);

}  // namespace W2_f

#pragma once
// The shared table Recipient: the payee lookup, one row per TIN.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace Recipient_f {

inline constexpr std::string_view TableName = "Recipient";

db::TableDef Definition();
// Creates the table in the database; whether it exists is the caller's question.
void BuildTable(db::Database& database);

}  // namespace Recipient_f

#pragma once
// The shared table ActiveUsers: one row per running program.
#include "platform/db/Schema.h"

#include <string_view>

namespace db {
class Database;
}

namespace ActiveUsers_f {

inline constexpr std::string_view TableName = "ActiveUsers";

db::TableDef Definition();

}  // namespace ActiveUsers_f

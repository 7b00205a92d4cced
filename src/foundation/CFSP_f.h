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

}  // namespace CFSP_f

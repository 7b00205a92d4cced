#include "foundation/States_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace States_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"Id", String, 2},
    {"Name", String, 20},
    {"CFSP", String, 2},
    {"FIPSCode", String, 2},
};

constexpr db::IndexDef kIndexes[] = {
    {"STATES", "Id", db::ixPrimary | db::ixUnique},
    {"IX_NAME", "Name", db::ixCaseInsensitive},
};

}  // namespace

std::span<const db::FieldDef> Fields() { return kFields; }

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace States_f

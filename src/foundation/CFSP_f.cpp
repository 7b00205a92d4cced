#include "foundation/CFSP_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace CFSP_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"Id", String, 2},
    {"Name", String, 20},
    {"CFSP", String, 2},
    {"FIPSCode", String, 2},
};

constexpr db::IndexDef kIndexes[] = {
    {"CFSPPS", "Id", db::ixPrimary | db::ixUnique},
    {"IX_NAME", "Name", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace CFSP_f

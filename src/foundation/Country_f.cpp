#include "foundation/Country_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace Country_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"Counter", AutoInc},
    {"Country", String, 32},
    {"Code", String, 2},
};

constexpr db::IndexDef kIndexes[] = {
    {"COUNTRY", "Counter", db::ixPrimary | db::ixUnique},
    {"IX_COUNTRY", "Country", db::ixCaseInsensitive},
    {"IX_CODE", "Code", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace Country_f

#include "foundation/CFSP_f.h"

#include "foundation/States_f.h"
#include "platform/db/Database.h"

namespace CFSP_f {

namespace {

constexpr db::IndexDef kIndexes[] = {
    {"CFSPPS", "Id", db::ixPrimary | db::ixUnique},
    {"IX_NAME", "Name", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, States_f::Fields(), kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace CFSP_f

#include "foundation/Indicia_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace Indicia_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"Counter", AutoInc},
    {"Active", Boolean},
    {"Line1", String, 20},
    {"Line2", String, 20},
    {"Line3", String, 20},
    {"Line4", String, 20},
    {"Line5", String, 20},
    {"IMBBID", String, 2},
    {"IMBSID", String, 3},
    {"IMBMID", String, 9},
    {"SerialNumber", Integer},
};

constexpr db::IndexDef kIndexes[] = {
    {"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace Indicia_f

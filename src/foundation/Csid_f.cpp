#include "foundation/Csid_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace Csid_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"ClientID", String, 8},
    {"State", String, 2},
    {"StateID", String, 15},
    {"StateIndicator", Boolean},
};

constexpr db::IndexDef kIndexes[] = {
    {"CSID", "ClientID;State", db::ixPrimary | db::ixUnique},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace Csid_f

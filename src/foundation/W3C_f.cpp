#include "foundation/W3C_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace W3C_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"Id", String, 8},
    {"Counter", AutoInc},
    {"IncorrectEIN", String, 11},
    {"IncorrectEstablishment", String, 4},
    {"IncorrectEmployerType", String, 1},
    {"IncorrectEmployerKind", String, 1},
    {"DecreasesLine1", String, 60},
    {"DecreasesLine2", String, 60},
    {"Adjustment", Boolean},
    {"DateFiled", Date},
    {"PSickPay", Currency},
    {"CSickPay", Currency},
};

// IX_ID spells its column in capitals; column names compare without regard to case.
constexpr db::IndexDef kIndexes[] = {
    {"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
    {"IX_ID", "ID", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace W3C_f

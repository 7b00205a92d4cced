#include "foundation/Employee_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace Employee_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"TIN", String, 9},
    {"TINType", String, 3},
    {"FirstName", String, 15},
    {"MiddleInitial", String, 1},
    {"LastName", String, 20},
    {"Suffix", String, 4},
    {"Foreign", Boolean},
    {"Street", String, 37},
    {"Street2", String, 37},
    {"City", String, 19},
    {"State", String, 2},
    {"Zip", String, 5},
    {"ZipExt", String, 4},
    {"DeliveryPoint", String, 2},
    {"ForeignState", String, 18},
    {"ForeignPostalCode", String, 10},
    {"CountryCode", String, 3},
    {"BulkTinResult", String, 1},
    {"Email", String, 40},
};

constexpr db::IndexDef kIndexes[] = {
    {"EMPLOYEE", "TIN", db::ixPrimary | db::ixUnique},
    {"IX_NAME", "LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace Employee_f

#include "foundation/Recipient_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace Recipient_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"TIN", String, 9},
    {"TINType", String, 3},
    {"Name1", String, 40},
    {"Name2", String, 40},
    {"NameControl", String, 4},
    {"Foreign", Boolean},
    {"Street", String, 40},
    {"Street2", String, 40},
    {"Street3", String, 40},
    {"Apartment", String, 4},
    {"City", String, 25},
    {"State", String, 2},
    {"Zip", String, 5},
    {"ZipExt", String, 4},
    {"DeliveryPoint", String, 2},
    {"Withhold", Boolean},
    {"BulkTinResult", String, 1},
    {"Email", String, 40},
};

constexpr db::IndexDef kIndexes[] = {
    {"RECIPIENT", "TIN", db::ixPrimary | db::ixUnique},
    {"IX_NAME1", "Name1", db::ixCaseInsensitive},
    {"IX_NAMECONTROL", "NameControl", db::ixCaseInsensitive},
    {"IX_ZIP", "Zip;ZipExt;DeliveryPoint;Name1", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace Recipient_f

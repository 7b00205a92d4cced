#include "foundation/ActiveUsers_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace ActiveUsers_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"UserID", String, 32},
    {"ClientID", String, 8},
    {"LogonDate", DateTime},
    {"MyGuid", String, 38},
    {"LogOff", Boolean},
    {"MsgFrom", String, 32},
};

constexpr db::IndexDef kIndexes[] = {
    {"IX_MYGUID", "MyGuid", db::ixPrimary | db::ixUnique},
    {"IX_USERID", "UserID;LogonDate", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace ActiveUsers_f

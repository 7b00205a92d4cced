#include "foundation/Transmitter_f.h"

#include "platform/db/Database.h"

#include <iterator>

namespace Transmitter_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kFields[] = {
    {"TIN", String, 9},
    {"TCC", String, 5},
    {"TUID", String, 35},
    {"TPSWD", String, 8},
    {"TPIN", String, 10},
    {"TTUID", String, 35},
    {"TTPSWD", String, 8},
    {"TTPIN", String, 10},
    {"FPSWD", String, 35},
    {"ForeignEntity", Boolean},
    {"Name1", String, 35},
    {"Name2", String, 35},
    {"Address", String, 35},
    {"City", String, 22},
    {"State", String, 2},
    {"Province", String, 2},
    {"Country", String, 2},
    {"Zip", String, 9},
    {"CompanyName1", String, 35},
    {"CompanyName2", String, 35},
    {"CompanyAddress", String, 35},
    {"CompanyCity", String, 22},
    {"CompanyState", String, 2},
    {"CompanyZip", String, 9},
    {"ContactName", String, 20},
    {"ContactTelephone", String, 15},
    {"ContactEmail", String, 35},
    {"EIN", String, 9},
    {"PIN", String, 8},
    {"SPSWD", String, 8},
    {"SubmitterName", String, 57},
    {"SubmitterDeliveryAddress", String, 22},
    {"SubmitterLocationAddress", String, 22},
    {"SubmitterCity", String, 22},
    {"SubmitterState", String, 2},
    {"SubmitterZip", String, 9},
    {"SubmitterContact", String, 27},
    {"SubmitterTelephone", String, 15},
    {"SubmitterEmail", String, 40},
    {"SubmitterFax", String, 10},
    {"PreferredMethod", String, 1},
    {"PreparerCode", String, 1},
    {"Notes", Memo, 240},
};

constexpr db::IndexDef kIndexes[] = {
    {"TRANSMITTER", "TIN", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition() { return db::MakeTableDef(TableName, kFields, kIndexes); }

void BuildTable(db::Database& database) { database.CreateTable(Definition()); }

}  // namespace Transmitter_f

#include "foundation/T98T_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace T98T_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Box1", Currency},  // box 1
    {"Box2", Currency},  // box 2
    {"Box3", Boolean},  // box 3
    {"Box4", Currency},  // box 4
    {"Box5", Currency},  // box 5
    {"Box6", Currency},  // box 6
    {"Box7", Boolean},  // box 7
    {"Halftime", Boolean},  // box 8
    {"Graduate", Boolean},  // box 9
    {"Box10", Currency},  // box 10
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace T98T_f

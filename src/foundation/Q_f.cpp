#include "foundation/Q_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace Q_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Box1", Currency},  // box 1
    {"Box2", Currency},  // box 2
    {"Box3", Currency},  // box 3
    {"Box4", Boolean},  // box 4
    {"Box5P", Boolean},  // box 5
    {"Box5S", Boolean},  // box 5
    {"Box5C", Boolean},  // box 5
    {"Box6", Boolean},  // box 6
    {"FMV", Currency},
    {"DistCode", String, 1},
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace Q_f

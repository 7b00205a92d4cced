#include "foundation/T98C_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace T98C_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Box1", Date},  // box 1
    {"Box2a", String, 10},  // box 2a
    {"Box2b", String, 4},  // box 2b
    {"Box2c", String, 11},  // box 2c
    {"Box2d", String, 11},  // box 2d
    {"Box3", String, 25},  // box 3
    {"Box4a", Boolean},  // box 4a
    {"Box4b", Date},  // box 4b
    {"Box4c", Currency},  // box 4c
    {"Box5a", Boolean},  // box 5a
    {"Box5b", Boolean},  // box 5b
    {"Box5c", String, 58},  // box 5c
    {"Box6a", Boolean},  // box 6a
    {"Box6b", Currency},  // box 6b
    {"Box6c", Boolean},  // box 6c
    {"Box6cDesc", String, 58},  // box 6c
    {"Box7", Boolean},  // box 7
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::VINInPlaceOfAccount};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace T98C_f

#include "foundation/G_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace G_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Box1", Currency},  // box 1
    {"Box2", Currency},  // box 2
    {"Box3", String, 4},  // box 3
    {"Box4", Currency},  // box 4
    {"Box5", Currency},  // box 5
    {"Box6", Currency},  // box 6
    {"Box7", Currency},  // box 7
    {"Box8", Boolean},  // box 8
    {"Box9", Currency},  // box 9
    {"BlankBox", Currency},
    {"State1", String, 2},  // box 10a
    {"State1Tax", Currency},  // box 11
    {"State2", String, 2},  // box 10a
    {"State2Tax", Currency},  // box 11
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace G_f

#include "foundation/W2G_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace W2G_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Box1", Currency},  // box 1
    {"Box2", Date},  // box 2
    {"Box3Type", String, 1},  // box 3
    {"Box3Amount", Currency},  // box 3
    {"Box4", Currency},  // box 4
    {"Box5", String, 15},  // box 5
    {"Box6", String, 5},  // box 6
    {"Box7", Currency},  // box 7
    {"Box8", String, 5},  // box 8
    {"Box10", String, 5},  // box 10
    {"Box11", String, 15},  // box 11
    {"Box12", String, 15},  // box 12
    {"Box13", String, 2},  // box 13
    {"Box14", Currency},  // box 14
    {"Box15", Currency},  // box 15
    {"Box16", Currency},  // box 16
    {"Box17", Currency},  // box 17
    {"Box18", String, 15},  // box 18
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WinnerLayout};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace W2G_f

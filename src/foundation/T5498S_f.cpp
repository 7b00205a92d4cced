#include "foundation/T5498S_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace T5498S_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Box1", Currency},  // box 1
    {"Box2", Currency},  // box 2
    {"Box3", Currency},  // box 3
    {"Box4", Currency},  // box 4
    {"Box5", Currency},  // box 5
    {"Box6HSA", Boolean},  // box 6
    {"Box6Archer", Boolean},  // box 6
    {"Box6MSA", Boolean},  // box 6
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace T5498S_f

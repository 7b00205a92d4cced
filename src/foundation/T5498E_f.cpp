#include "foundation/T5498E_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace T5498E_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Box1", Currency},  // box 1
    {"Box2", Currency},  // box 2
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace T5498E_f

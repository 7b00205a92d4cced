#include "foundation/SA_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace SA_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Box1", Currency},  // box 1
    {"Box2", Currency},  // box 2
    {"DistributionCode", String, 1},  // box 3
    {"Box4", Currency},  // box 4
    {"Box5HSA", Boolean},  // box 5
    {"Box5Archer", Boolean},  // box 5
    {"Box5MSA", Boolean},  // box 5
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace SA_f

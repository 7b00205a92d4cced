#include "foundation/a_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace a_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Acquired", Date},  // box 1
    {"Responsible", Boolean},  // box 5
    {"Balance", Currency},  // box 2
    {"FairMarket", Currency},  // box 4
    {"Description1", String, 26},  // box 6
    {"Description2", String, 26},  // box 6
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace a_f

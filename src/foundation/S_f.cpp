#include "foundation/S_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace S_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Closing", Date},  // box 1
    {"Gross", Currency},  // box 2
    {"Description1", String, 26},  // box 3
    {"Description2", String, 26},  // box 3
    {"Description3", String, 26},  // box 3
    {"Description4", String, 26},  // box 3
    {"Receive", Boolean},  // box 4
    {"Tax", Currency},  // box 5
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace S_f

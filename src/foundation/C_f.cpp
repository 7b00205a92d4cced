#include "foundation/C_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace C_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Canceled", Date},  // box 1
    {"Amount", Currency},  // box 2
    {"Interest", Currency},  // box 3
    {"Description1", String, 26},  // box 4
    {"Description2", String, 26},  // box 4
    {"Description3", String, 26},  // box 4
    {"Liable", Boolean},  // box 5
    {"ECode", String, 1},  // box 6
    {"FairMarket", Currency},  // box 7
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace C_f

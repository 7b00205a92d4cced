#include "foundation/Cap_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace Cap_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"TransactionDate", Date},  // box 1
    {"Receipts", Currency},  // box 2
    {"Shares", Integer},  // box 3
    {"Classes", String, 12},  // box 4
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace Cap_f

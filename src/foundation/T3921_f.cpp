#include "foundation/T3921_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace T3921_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"OptionGranted", Date},  // box 1
    {"OptionExercised", Date},  // box 2
    {"SharePrice", Currency},  // box 3
    {"FMV", Currency},  // box 4
    {"SharesTransferred", Float},  // box 5
    {"Other1", String, 25},  // box 6
    {"Other2", String, 25},  // box 6
    {"Other3", String, 25},  // box 6
    {"Other4", String, 25},  // box 6
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithGrantedIndex};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace T3921_f

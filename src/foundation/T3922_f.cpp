#include "foundation/T3922_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace T3922_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"OptionGranted", Date},  // box 1
    {"OptionExercised", Date},  // box 2
    {"FMVG", Currency},  // box 3
    {"FMVE", Currency},  // box 4
    {"SharePrice", Currency},  // box 5
    {"SharesTransferred", Float},  // box 6
    {"TransferDate", Date},  // box 7
    {"SharePriceDetermined", Currency},  // box 8
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithGrantedIndex};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace T3922_f

#include "foundation/H_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace H_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"HCTCAdvance", Currency},  // box 1
    {"Months", Integer},  // box 2
    {"Jan", Currency},  // box 3
    {"Feb", Currency},  // box 4
    {"Mar", Currency},  // box 5
    {"Apr", Currency},  // box 6
    {"May", Currency},  // box 7
    {"Jun", Currency},  // box 8
    {"Jul", Currency},  // box 9
    {"Aug", Currency},  // box 10
    {"Sep", Currency},  // box 11
    {"Oct", Currency},  // box 12
    {"Nov", Currency},  // box 13
    {"Dec", Currency},  // box 14
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithoutBNotices};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace H_f

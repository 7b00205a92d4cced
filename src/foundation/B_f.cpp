#include "foundation/B_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace B_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Cusip", String, 13},
    {"CB8949", String, 1},
    {"Description", String, 30},  // box 1a
    {"Acquisition", Date},  // box 1b
    {"Disposition", Date},  // box 1c
    {"Proceeds", Currency},  // box 1d
    {"Cost", Currency},  // box 1e
    {"Code", String, 1},  // box 1f
    {"Adjustments", Currency},  // box 1g
    {"ShortTerm", Boolean},  // box 2
    {"LongTerm", Boolean},  // box 2
    {"BasisReported", Boolean},  // box 3
    {"Federal", Currency},  // box 4
    {"Noncovered", Boolean},  // box 5
    {"Gp", Boolean},  // box 6
    {"Gplc", Boolean},  // box 6
    {"LossNotAllowed", Boolean},  // box 7
    {"Profit", Currency},  // box 8
    {"UnrealLastYear", Currency},  // box 9
    {"UnrealThisYear", Currency},  // box 10
    {"Aggregate", Currency},  // box 11
    {"Bartering", Currency},  // box 13
    {"State1", String, 2},  // box 14
    {"State1Tax", Currency},  // box 16
    {"State2", String, 2},  // box 14
    {"State2Tax", Currency},  // box 16
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP | ReturnsTable::WithSecondTINNotice};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace B_f

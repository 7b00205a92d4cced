#include "foundation/Divi_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace Divi_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Ordinary", Currency},  // box 1a
    {"QualifiedDividends", Currency},  // box 1b
    {"Capital", Currency},  // box 2a
    {"S1250", Currency},  // box 2b
    {"S1202", Currency},  // box 2c
    {"Collectibles", Currency},  // box 2d
    {"Nondividend", Currency},  // box 3
    {"Federal", Currency},  // box 4
    {"Investment", Currency},  // box 5
    {"ForeignTax", Currency},  // box 6
    {"ForeignCountry", String, 10},  // box 7
    {"Cash", Currency},  // box 8
    {"NonCash", Currency},  // box 9
    {"Exempt", Currency},  // box 10
    {"Private", Currency},  // box 11
    {"State1", String, 2},  // box 12
    {"State1Tax", Currency},  // box 14
    {"State2", String, 2},  // box 12
    {"State2Tax", Currency},  // box 14
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP | ReturnsTable::WithSecondTINNotice};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace Divi_f

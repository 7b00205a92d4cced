#include "foundation/R_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace R_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"RothDate", String, 4},  // box 11
    {"Gross", Currency},  // box 1
    {"Taxable", Currency},  // box 2a
    {"TaxableNotDetermined", Boolean},  // box 2b
    {"TotalDist", Boolean},  // box 2b
    {"Capital", Currency},  // box 3
    {"Federal", Currency},  // box 4
    {"Employee", Currency},  // box 5
    {"NetUnreal", Currency},  // box 6
    {"DistCode", String, 2},  // box 7
    {"IRASEP", Boolean},  // box 7
    {"Other", Currency},  // box 8
    {"OtherPct", SmallInt},  // box 8
    {"YourPct", SmallInt},  // box 9a
    {"TotalEmployee", Currency},  // box 9b
    {"InRothRollover", Currency},  // box 10
    {"State1", String, 2},
    {"State1Tax", Currency},  // box 12
    {"State1Dist", Currency},  // box 14
    {"Local1", String, 12},  // box 16
    {"Local1Tax", Currency},  // box 15
    {"Local1Dist", Currency},  // box 17
    {"State2", String, 2},
    {"State2Tax", Currency},  // box 12
    {"State2Dist", Currency},  // box 14
    {"Local2", String, 12},  // box 16
    {"Local2Tax", Currency},  // box 15
    {"Local2Dist", Currency},  // box 17
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace R_f

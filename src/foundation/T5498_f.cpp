#include "foundation/T5498_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace T5498_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"IRA", Currency},  // box 1
    {"Rollover", Currency},  // box 2
    {"RothIRAConversion", Currency},  // box 3
    {"Rechar", Currency},  // box 4
    {"FairMarket", Currency},  // box 5
    {"LifeInsurance", Currency},  // box 6
    {"IRAInd", Boolean},  // box 7
    {"SEPInd", Boolean},  // box 7
    {"SIMPLEInd", Boolean},  // box 7
    {"RothIRAInd", Boolean},  // box 7
    {"SEP", Currency},  // box 8
    {"SIMPLE", Currency},  // box 9
    {"RothIRA", Currency},  // box 10
    {"RMDInd", Boolean},  // box 11
    {"Box12a", Date},  // box 12a
    {"Box12b", Currency},  // box 12b
    {"Box13a", Currency},  // box 13a
    {"Box13b", String, 4},  // box 13b
    {"Box13c", String, 8},  // box 13c
    {"Box14a", Currency},  // box 14a
    {"Box14b", String, 2},  // box 14b
    {"Box15a", Currency},  // box 15a
    {"Box15b", String, 2},  // box 15b
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace T5498_f

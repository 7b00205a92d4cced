#include "foundation/Misc_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace Misc_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Rents", Currency},  // box 1
    {"Royalties", Currency},  // box 2
    {"Other", Currency},  // box 3
    {"Federal", Currency},  // box 4
    {"Fishing", Currency},  // box 5
    {"Medical", Currency},  // box 6
    {"Nonemployee", Currency},  // box 7
    {"Substitute", Currency},  // box 8
    {"DirectSalesIndicator", Boolean},  // box 9
    {"CropInsurance", Currency},  // box 10
    {"ExcessGoldenParachute", Currency},  // box 13
    {"AttorneyFees", Currency},  // box 14
    {"Box15a", Currency},  // box 15a
    {"Box15b", Currency},  // box 15b
    {"State1", String, 2},
    {"State1Income", Currency},  // box 18
    {"State1IncomeTax", Currency},  // box 16
    {"State2", String, 2},
    {"State2Income", Currency},  // box 18
    {"State2IncomeTax", Currency},  // box 16
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP | ReturnsTable::WithSecondTINNotice};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace Misc_f

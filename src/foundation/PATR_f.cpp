#include "foundation/PATR_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace PATR_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Patronage", Currency},  // box 1
    {"NonPatronage", Currency},  // box 2
    {"PerUnitRetain", Currency},  // box 3
    {"Federal", Currency},  // box 4
    {"Redemption", Currency},  // box 5
    {"DomesticDeduction", Currency},  // box 6
    {"InvestmentCredit", Currency},  // box 7
    {"WorkOpportunityCredit", Currency},  // box 8
    {"PatronAMTAdjustment", Currency},  // box 9
    {"Box10", Currency},  // box 10
    {"Box10Type", String, 15},  // box 10
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP | ReturnsTable::WithSecondTINNotice};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace PATR_f

#include "foundation/Int_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace Int_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"InterestIncome", Currency},  // box 1
    {"Early", Currency},  // box 2
    {"InterestOnBonds", Currency},  // box 3
    {"Federal", Currency},  // box 4
    {"Investment", Currency},  // box 5
    {"ForeignTax", Currency},  // box 6
    {"ForeignCountry", String, 10},  // box 7
    {"TaxExempt", Currency},  // box 8
    {"PrivateActivity", Currency},  // box 9
    {"MarketDiscount", Currency},  // box 10
    {"BondPremium", Currency},  // box 11
    {"CUSIP", String, 13},  // box 12
    {"State1", String, 2},
    {"State1Tax", Currency},
    {"State2", String, 2},
    {"State2Tax", Currency},
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP | ReturnsTable::WithSecondTINNotice};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace Int_f

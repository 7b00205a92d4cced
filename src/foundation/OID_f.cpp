#include "foundation/OID_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace OID_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Original", Currency},  // box 1
    {"Other", Currency},  // box 2
    {"Early", Currency},  // box 3
    {"Federal", Currency},  // box 4
    {"MarketDiscount", Currency},  // box 5
    {"AcquisitionPremium", Currency},  // box 6
    {"Description1", String, 26},  // box 7
    {"Description2", String, 26},  // box 7
    {"Description3", String, 26},  // box 7
    {"OriginalUS", Currency},  // box 8
    {"Investment", Currency},  // box 9
    {"State1", String, 2},  // box 10
    {"State1Tax", Currency},  // box 12
    {"State2", String, 2},  // box 10
    {"State2Tax", Currency},  // box 12
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::WithCFSP | ReturnsTable::WithSecondTINNotice};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace OID_f

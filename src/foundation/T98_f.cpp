#include "foundation/T98_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace T98_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"TotalShares", Float},
    {"OwnedFrom", Date},
    {"OwnedTo", Date},
    {"MntPaidPct", Float},
    {"Interest", Currency},  // box 1
    {"PointsPaid", Currency},  // box 2
    {"Refund", Currency},  // box 3
    {"RETax", Currency},
    {"Amortization", Currency},
    {"CapitalReserve", Currency},
    {"Desc1", String, 26},  // box 4
    {"Desc2", String, 26},  // box 4
    {"Desc3", String, 26},  // box 4
    {"Desc4", String, 26},  // box 4
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::ApartmentWithOwnership};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace T98_f

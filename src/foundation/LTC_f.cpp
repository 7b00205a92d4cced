#include "foundation/LTC_f.h"

#include "platform/db/Database.h"

#include "foundation/ReturnsTable.h"

namespace LTC_f {

namespace {

using enum db::FieldType;

constexpr db::FieldDef kBoxes[] = {
    {"Qualified", Boolean},  // box 4
    {"Box1", Currency},  // box 1
    {"Box2", Currency},  // box 2
    {"PerDiem", Boolean},  // box 3
    {"Reimbursed", Boolean},  // box 3
    {"InsTIN", String, 9},
    {"InsName1", String, 26},
    {"InsName2", String, 26},
    {"InsStreet", String, 26},
    {"InsStreet2", String, 26},
    {"InsStreet3", String, 26},
    {"InsCity", String, 13},
    {"InsState", String, 2},
    {"InsZip", String, 9},
    {"Chronic", Boolean},  // box 5
    {"Terminal", Boolean},  // box 5
    {"Certified", Date},
};

constexpr ReturnsTable::Layout kLayout{Prefix, kBoxes,
                                      ReturnsTable::NoVariant};

}  // namespace

db::TableDef Definition(const QString& clientId) { return ReturnsTable::Definition(kLayout, clientId); }

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace LTC_f

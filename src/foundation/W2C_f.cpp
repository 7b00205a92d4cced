#include "foundation/W2C_f.h"

#include "platform/db/Database.h"
#include "foundation/ReturnsTable.h"

#include <iterator>

namespace W2C_f {

namespace {

using enum db::FieldType;

// Everything before the audit columns, which the wage tables share with
// the other returns tables.
constexpr db::FieldDef kFields[] = {
    {"Id", String, 8},
    {"Counter", AutoInc},
    {"Void", Boolean},
    {"Printed", Boolean},
    {"Summary", Boolean},
    {"Mag", Boolean},
    {"Year", SmallInt},
    {"SSN", String, 9},
    {"FirstName", String, 15},
    {"PFirstName", String, 15},
    {"MiddleInitial", String, 1},
    {"PMiddleInitial", String, 1},
    {"LastName", String, 16},
    {"PLastName", String, 20},
    {"Suffix", String, 3},
    {"Street", String, 34},
    {"Street2", String, 34},
    {"City", String, 17},
    {"State", String, 2},
    {"Zip", String, 5},
    {"ZipExt", String, 4},
    {"Foreign", Boolean},
    {"ForeignState", String, 18},
    {"ForeignPostalCode", String, 10},
    {"CountryCode", String, 2},
    {"IncorrectSSN", String, 9},
    {"PWages", Currency},
    {"PFederal", Currency},
    {"PSSWages", Currency},
    {"PSSTax", Currency},
    {"PMDWages", Currency},
    {"PMDTax", Currency},
    {"PSSTips", Currency},
    {"PAllTips", Currency},
    {"PAdvEIC", Currency},
    {"PDepCare", Currency},
    {"PNonqual", Currency},
    {"PB12Code1", String, 2},
    {"PB12Amt1", Currency},
    {"PB12Code2", String, 2},
    {"PB12Amt2", Currency},
    {"PB12Code3", String, 2},
    {"PB12Amt3", Currency},
    {"PB12Code4", String, 2},
    {"PB12Amt4", Currency},
    {"PSTA", Boolean},
    {"PRET", Boolean},
    {"PTPS", Boolean},
    {"PB14Line1", String, 15},
    {"PB14Line2", String, 15},
    {"PB14Line3", String, 15},
    {"PB14Line4", String, 15},
    {"PState1", String, 2},
    {"PState1ID", String, 15},
    {"PState1Wages", Currency},
    {"PState1Tax", Currency},
    {"PLocal1Wages", Currency},
    {"PLocal1Tax", Currency},
    {"PLocal1", String, 10},
    {"PState2", String, 2},
    {"PState2ID", String, 15},
    {"PState2Wages", Currency},
    {"PState2Tax", Currency},
    {"PLocal2Wages", Currency},
    {"PLocal2Tax", Currency},
    {"PLocal2", String, 10},
    {"CWages", Currency},
    {"CFederal", Currency},
    {"CSSWages", Currency},
    {"CSSTax", Currency},
    {"CMDWages", Currency},
    {"CMDTax", Currency},
    {"CSSTips", Currency},
    {"CAllTips", Currency},
    {"CAdvEIC", Currency},
    {"CDepCare", Currency},
    {"CNonqual", Currency},
    {"CB12Code1", String, 2},
    {"CB12Amt1", Currency},
    {"CB12Code2", String, 2},
    {"CB12Amt2", Currency},
    {"CB12Code3", String, 2},
    {"CB12Amt3", Currency},
    {"CB12Code4", String, 2},
    {"CB12Amt4", Currency},
    {"CSTA", Boolean},
    {"CRET", Boolean},
    {"CTPS", Boolean},
    {"CB14Line1", String, 15},
    {"CB14Line2", String, 15},
    {"CB14Line3", String, 15},
    {"CB14Line4", String, 15},
    {"CState1", String, 2},
    {"CState1ID", String, 15},
    {"CState1Wages", Currency},
    {"CState1Tax", Currency},
    {"CLocal1Wages", Currency},
    {"CLocal1Tax", Currency},
    {"CLocal1", String, 10},
    {"CState2", String, 2},
    {"CState2ID", String, 15},
    {"CState2Wages", Currency},
    {"CState2Tax", Currency},
    {"CLocal2Wages", Currency},
    {"CLocal2Tax", Currency},
    {"CLocal2", String, 10},
};

constexpr db::IndexDef kIndexes[] = {
    {"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
    {"IX_TIN", "SSN", db::ixCaseInsensitive},
    {"IX_STATE", "State;LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
    {"IX_NAME", "LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
    {"IX_ZIP", "Zip;ZipExt;LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition(const QString& clientId)
{
    return ReturnsTable::WageDefinition(Prefix, kFields, kIndexes, clientId);
}

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace W2C_f

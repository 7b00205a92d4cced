#include "foundation/W2_f.h"

#include "platform/db/Database.h"
#include "foundation/ReturnsTable.h"

#include <iterator>

namespace W2_f {

namespace {

using enum db::FieldType;

// Everything before the audit columns, which the wage tables share with
// the other returns tables.
constexpr db::FieldDef kFields[] = {
    {"Id", String, 8},
    {"Counter", AutoInc},
    {"Control", String, 10},  // box d
    {"Void", Boolean},
    {"Reissue", Boolean},
    {"Corrected", Boolean},
    {"Printed", Boolean},
    {"Summary", Boolean},
    {"Mag", Boolean},
    {"Foreign", Boolean},
    {"AppliedFor", Boolean},
    {"TINType", String, 3},
    {"TIN", String, 9},  // box a
    {"FirstName", String, 15},  // box e
    {"MiddleInitial", String, 1},
    {"LastName", String, 20},
    {"Suffix", String, 3},
    {"PaymentEntity", String, 5},
    {"NSF", Boolean},
    {"Street", String, 37},  // box f
    {"Street2", String, 37},
    {"City", String, 19},
    {"State", String, 2},
    {"Zip", String, 5},
    {"ZipExt", String, 4},
    {"DeliveryPoint", String, 2},
    {"ForeignState", String, 18},
    {"ForeignPostalCode", String, 10},
    {"CountryCode", String, 2},
    {"Wages", Currency},  // box 1
    {"Federal", Currency},  // box 2
    {"SSWages", Currency},  // box 3
    {"SSTax", Currency},  // box 4
    {"MDWages", Currency},  // box 5
    {"MDTax", Currency},  // box 6
    {"SSTips", Currency},  // box 7
    {"AllTips", Currency},  // box 8
    {"DepCare", Currency},  // box 10
    {"Nonqual", Currency},  // box 11
    {"NonqualNot457", Currency},  // box 11
    {"B12Code1", String, 2},  // box 12a
    {"B12Amt1", Currency},  // box 12a
    {"B12Code2", String, 2},  // box 12b
    {"B12Amt2", Currency},  // box 12b
    {"B12Code3", String, 2},  // box 12c
    {"B12Amt3", Currency},  // box 12c
    {"B12Code4", String, 2},  // box 12d
    {"B12Amt4", Currency},  // box 12d
    {"B14Line1", String, 15},  // box 14
    {"B14Line2", String, 15},  // box 14
    {"B14Line3", String, 15},  // box 14
    {"B14Line4", String, 15},  // box 14
    {"StatutoryEmployee", Boolean},  // box 13
    {"RetirementPlan", Boolean},  // box 13
    {"ThirdPartySickPay", Boolean},  // box 13
    {"State1", String, 2},  // box 15
    {"State1Wages", Currency},  // box 16
    {"State1Tax", Currency},  // box 17
    {"Local1", String, 7},  // box 20
    {"Local1Type", String, 1},
    {"Local1Wages", Currency},  // box 18
    {"Local1Tax", Currency},  // box 19
    {"State2", String, 2},  // box 15
    {"State2Wages", Currency},  // box 16
    {"State2Tax", Currency},  // box 17
    {"Local2", String, 7},  // box 20
    {"Local2Type", String, 1},
    {"Local2Wages", Currency},  // box 18
    {"Local2Tax", Currency},  // box 19
};

constexpr db::IndexDef kIndexes[] = {
    {"IX_DEFAULT", "Counter", db::ixPrimary | db::ixUnique},
    {"IX_TIN", "TIN", db::ixCaseInsensitive},
    {"IX_CONTROL", "Control;LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
    {"IX_NAME", "LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
    {"IX_STATE", "State;LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
    {"IX_ZIP", "Zip;ZipExt;DeliveryPoint;LastName;FirstName;MiddleInitial", db::ixCaseInsensitive},
};

}  // namespace

db::TableDef Definition(const QString& clientId)
{
    return ReturnsTable::WageDefinition(Prefix, kFields, kIndexes, clientId);
}

void BuildTable(db::Database& database, const QString& clientId) { database.CreateTable(Definition(clientId)); }

}  // namespace W2_f

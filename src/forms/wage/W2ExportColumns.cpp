/*
 * Builds the two export column lists from fixed comma-joined literals split into names; the first
 * keeps the order the columns are chosen in at first, the second lists those the operator may add.
 */
#include "forms/wage/W2ExportColumns.h"

namespace W2Reports {

// Fifteen names: the employee's name parts and full name, then the domestic address, then the
// foreign address parts.
QStringList ExportChosen()
{
    return QStringLiteral("LastName,MiddleInitial,FirstName,Suffix,EmployeeFullName,Street,Street2,City,State,Zip,"
                          "ZipExt,DeliveryPoint,Foreign,ForeignStatePostalCC,ForeignCountry")
        .split(QLatin1Char(','));
}

// QString::split keeps empty parts, so a doubled or trailing comma in this literal would add an
// empty name to the list.
QStringList ExportOffered()
{
    return QStringLiteral("Email,Control,NSF,ForeignState,ForeignPostalCode,CountryCode,Wages,Federal,SSWages,SSTax,"
                          "MDWages,MDTax,SSTips,AllTips,PaymentEntity,DepCare,Nonqual,NonqualNot457,B12Code1,B12Amt1,"
                          "B12Code2,B12Amt2,B12Code3,B12Amt3,B12Code4,B12Amt4,B14Line1,B14Line2,B14Line3,"
                          "StatutoryEmployee,RetirementPlan,ThirdPartySickPay,Reissue,Corrected,State1,State1Wages,"
                          "State1Tax,Local1,Local1Wages,Local1Tax,State2,State2Wages,State2Tax,Local2,Local2Wages,"
                          "Local2Tax,CreateDate,CreateUser,UpdateDate,UpdateUser,Printed,Summary,Mag,AppliedFor,"
                          "TaxpayerID")
        .split(QLatin1Char(','));
}

}  // namespace W2Reports

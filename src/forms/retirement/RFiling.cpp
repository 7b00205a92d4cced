/*
 * Hangs the 1099-R's filing pieces on its form description: the e-file and IRSTAX import
 * descriptions from REfile, the text import and roll forward from RImports, and a return-files
 * description defined here. That description is an address export plus three column lists. All of
 * them are function-local statics, so the pointers stored in the description stay valid for the
 * program's life.
 */
#include "forms/retirement/RFiling.h"

#include "forms/retirement/REfile.h"
#include "forms/retirement/RImports.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/importexport/ReturnFiles.h"

namespace RFiling {

namespace {

using ReturnFileColumns::Columns;

// The export offers no B-notice dates: the 1099-R has no B-notices. The
// backup's columns are the window's field list, the rollover into a Roth
// after the audit columns where the form came to hold it.
const entry::ReturnFilesDesc* ReturnFiles()
{
    // Each list gives its columns in the order they are written. A field added to the form has to
    // be placed in every list that should carry it. Only the second list names the payers' state
    // numbers and the address fields, and only the third names ID, the RGUID and the B1/B2 dates.
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Printed,Summary,Mag,CFSP,NameControl,Account,RothDate,Gross,Taxable,TaxableNotDetermined,TotalDist,"
                "Capital,Federal,Employee,NetUnreal,DistCode,IRASEP,Other,OtherPct,YourPct,TotalEmployee,"
                "InRothRollover,State1,State1Tax,State1Dist,Local1,Local1Tax,Local1Dist,State2,State2Tax,State2Dist,"
                "Local2,Local2Tax,Local2Dist,CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,BulkTinResult,"
                "Email,W9Date"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,RothDate,Gross,Taxable,TaxableNotDetermined,TotalDist,Capital,Federal,Employee,NetUnreal,"
                "DistCode,IRASEP,Other,OtherPct,YourPct,TotalEmployee,InRothRollover,State1,PayerState1Number,"
                "State1Tax,State1Dist,Local1,Local1Tax,Local1Dist,State2,PayerState2Number,State2Tax,State2Dist,"
                "Local2,Local2Tax,Local2Dist"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,ROTHDATE,GROSS,TAXABLE,"
                "TAXABLENOTDETERMINED,TOTALDIST,CAPITAL,FEDERAL,EMPLOYEE,NETUNREAL,DISTCODE,IRASEP,OTHER,OTHERPCT,"
                "YOURPCT,TOTALEMPLOYEE,STATE1,STATE1TAX,STATE1DIST,LOCAL1,LOCAL1TAX,LOCAL1DIST,STATE2,STATE2TAX,"
                "STATE2DIST,LOCAL2,LOCAL2TAX,LOCAL2DIST,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,"
                "BULKTINID,INROTHROLLOVER,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE"),
    };
    // Built once on first use; C++ makes that first initialization thread-safe.
    return &desc;
}

}  // namespace

// Sets only these five slots and leaves every other part of d as it was. Efile returns a
// reference, so its address is taken; the others already return pointers.
void Describe(entry::FormDesc& d)
{
    d.efile = &REfile::Efile();
    d.irstaxImport = REfile::IrstaxImport();
    d.textImport = RImports::TextImport();
    d.rollForward = RImports::RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace RFiling

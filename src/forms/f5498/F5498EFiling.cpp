#include "forms/f5498/F5498EFiling.h"
#include "platform/rtl/Text.h"

#include "forms/shared/ReturnFileColumns.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace F5498EFiling {

namespace {

using ReturnFileColumns::Columns;

// The writer has no field of its own to fill: its special data stay empty,
// and the form is outside the combined federal/state program.
const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[1] = S("Box1");
        d.amountColumns[2] = S("Box2");
        d.exclusionColumns = {S("State")};
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("V");
        d.formTitle = S("5498-ESA");
        d.paymentsOfKnownYears = true;
        return d;
    }();
    return &desc;
}

// Both boxes must be numbers on every line before anything is written.
QString CheckLine(TextImport::LineReader& line) { return TextImport::CheckAmounts(line); }

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 19,
        .firstBoxColumn = 14,
        // A TIN type of its own passes with a TIN of nine digits, as written.
        .tinTypeChecked = false,
        .boxes = {{"Box1", Money}, {"Box2", Money}, {"Printed", Indicator}, {"Email", Text}},
        .checkReader = CheckLine,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc{{}, Columns("Box1,Box2")};
    return &desc;
}

// No B-notice dates are offered: the 5498-ESA has no B-notices. The backup's
// columns stand in the order the 5498-ESA's backup files have always had.
const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Email,BulkTinResult,NameControl,Account,Box1,Box2,CreateDate,CreateUser,UpdateDate,UpdateUser,W9Date,"
                "Printed,Summary,Mag,TaxpayerID"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Box1,Box2"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
                "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,CREATEDATE,CREATEUSER,"
                "UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,"
                "B2DATE"),
    };
    return &desc;
}

}  // namespace

void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace F5498EFiling

#include "forms/income/PatrFiles.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace PatrFiles {

namespace {

using ReturnFileColumns::Columns;

// The record carries no state data: the form has no state boxes.
void FillTail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    auto& patr = dynamic_cast<TMag1099PATR&>(writer);
    patr.SecondTINNotice = row.Flag("SecondTINNotice");
    patr.SpecialData.clear();
}

}  // namespace

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        const char* const boxes[] = {"Patronage",        "NonPatronage",     "PerUnitRetain",
                                     "Federal",          "Redemption",       "DomesticDeduction",
                                     "InvestmentCredit", "WorkOpportunityCredit", "PatronAMTAdjustment",
                                     "Box10"};
        // Boxes 1 to 9 file under codes 1 to 9, box 10 under code A.
        for (std::size_t code = 1; code <= 10; ++code)
            d.amountColumns[code] = S(boxes[code - 1]);
        // The recipient's own state decides whether a return is left out.
        d.exclusionColumns = {S("State")};
        d.cfspColumn = S("CFSP");
        d.tailColumns = {S("SecondTINNotice")};
        d.fillTail = FillTail;
        return d;
    }();
    return desc;
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 30,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        .boxes = {
            {"SecondTINNotice", Indicator},
            {"Patronage", Money},
            {"NonPatronage", Money},
            {"PerUnitRetain", Money},
            {"Federal", Money},
            {"Redemption", Money},
            {"DomesticDeduction", Money},
            {"InvestmentCredit", Money},
            {"WorkOpportunityCredit", Money},
            {"PatronAMTAdjustment", Money},
            {"Box10", Money},
            {"Box10Type", Text},
            {"Printed", Indicator},
            {"Email", Text},
        },
    };
    return &desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using IrsColumn = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = {
        .typeOfReturn = S("7"),
        .formTitle = S("1099-PATR"),
        .columns = {{IrsColumn::Flag, S("SecondTINNotice"), 544, 1, '2', false}},
        // The amounts of a payee record of an earlier year are not read.
        .paymentsOfKnownYears = true,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    // The combined federal/state state and the second TIN notice come with
    // every recipient (the shared columns); the boxes only within a year.
    static const entry::RollForwardDesc desc{
        {},
        Columns("Patronage,NonPatronage,PerUnitRetain,Federal,Redemption,DomesticDeduction,InvestmentCredit,"
                "WorkOpportunityCredit,PatronAMTAdjustment,Box10,Box10Type"),
        {},
        nullptr,
    };
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Printed,Summary,Mag,NameControl,Account,CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,"
                "BulkTinResult,Email,W9Date,CFSP,Patronage,NonPatronage,PerUnitRetain,Federal,Redemption,"
                "InvestmentCredit,WorkOpportunityCredit,PatronAMTAdjustment,DomesticDeduction,Box10,Box10Type,"
                "B1Date,B2Date"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Patronage,NonPatronage,PerUnitRetain,Federal,Redemption,DomesticDeduction,InvestmentCredit,"
                "WorkOpportunityCredit,PatronAMTAdjustment,Box10,Box10Type"),
        // The form's own order, which is not quite the table's: the e-mail and
        // W-9 date before the notes and the day stamps.
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,"
                "PATRONAGE,NONPATRONAGE,PERUNITRETAIN,FEDERAL,REDEMPTION,DOMESTICDEDUCTION,INVESTMENTCREDIT,"
                "WORKOPPORTUNITYCREDIT,PATRONAMTADJUSTMENT,BOX10,BOX10TYPE,CREATEDATE,CREATEUSER,UPDATEDATE,"
                "UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE"),
    };
    return &desc;
}

}  // namespace PatrFiles

/*
 * Declares, for the 1099-MISC, 1099-INT and 1099-DIV, which columns their return files carry. Each
 * function builds its descriptor once, on the first call, and returns the address of that static
 * object, which stays valid for the rest of the program. Each descriptor starts with the shared
 * AddressExport() and then three column lists. The first is a mixed-case list of status, amount,
 * audit and TIN columns. The second runs from CorrectedG through the form's boxes and state
 * groups. The third is a longer upper-case list starting with ID. Int alone adds a fourth member.
 */
#include "forms/core/CoreReturnFiles.h"

#include "forms/shared/ReturnFileColumns.h"

namespace CoreReturnFiles {

using ReturnFileColumns::AddressExport;
using ReturnFileColumns::Columns;

// Each list is one comma-separated string given to Columns. Nothing here checks the names against
// the table, so a misspelt name passes this code unnoticed.
const entry::ReturnFilesDesc* Misc()
{
    // Misc's amounts run from Rents through Box15b. Its state groups carry an income and an income
    // tax, where Int and Div carry only a tax.
    static const entry::ReturnFilesDesc desc{
        AddressExport(),
        Columns("Printed,Summary,Mag,CFSP,NameControl,Account,Rents,Royalties,Other,Federal,Fishing,Medical,"
                "Nonemployee,Substitute,DirectSalesIndicator,CropInsurance,ExcessGoldenParachute,AttorneyFees,Box15a,"
                "Box15b,State1,State1Income,State1IncomeTax,State2,State2Income,State2IncomeTax,CreateDate,CreateUser,"
                "UpdateDate,UpdateUser,TaxpayerID,BulkTinResult,Email,W9Date,B1Date,B2Date"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Rents,Royalties,Other,Federal,Fishing,Medical,Nonemployee,Substitute,DirectSalesIndicator,"
                "CropInsurance,ExcessGoldenParachute,AttorneyFees,Box15a,Box15b,State1IncomeTax,State1,"
                "PayerState1Number,State1Income,State2IncomeTax,State2,PayerState2Number,State2Income"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,RENTS,"
                "ROYALTIES,OTHER,FEDERAL,FISHING,MEDICAL,NONEMPLOYEE,SUBSTITUTE,DIRECTSALESINDICATOR,CROPINSURANCE,"
                "EXCESSGOLDENPARACHUTE,ATTORNEYFEES,BOX15A,BOX15B,STATE1,STATE1INCOME,STATE1INCOMETAX,STATE2,"
                "STATE2INCOME,STATE2INCOMETAX,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,"
                "EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE"),
    };
    return &desc;
}

const entry::ReturnFilesDesc* Int()
{
    // Int's upper-case list orders the address as STREET, APARTMENT, CITY, STATE, STREET2,
    // STREET3, where Misc and Div put STREET2 and STREET3 right after STREET. It also appends
    // MARKETDISCOUNT and BONDPREMIUM after RGUID.
    static const entry::ReturnFilesDesc desc{
        AddressExport(),
        Columns("Printed,Summary,Mag,CFSP,NameControl,Account,InterestIncome,Early,InterestOnBonds,Federal,Investment,"
                "ForeignTax,ForeignCountry,TaxExempt,PrivateActivity,CreateDate,CreateUser,UpdateDate,UpdateUser,"
                "TaxpayerID,CUSIP,BulkTinResult,Email,W9Date,State1,State1Tax,State2,State2Tax,MarketDiscount,"
                "BondPremium,B1Date,B2Date"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,SecondTINNotice,InterestIncome,Early,InterestOnBonds,Federal,Investment,ForeignTax,"
                "ForeignCountry,TaxExempt,PrivateActivity,MarketDiscount,BondPremium,CUSIP,State1,PayerState1Number,"
                "State1Tax,State2,PayerState2Number,State2Tax"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,APARTMENT,CITY,STATE,STREET2,STREET3,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,"
                "INTERESTINCOME,EARLY,INTERESTONBONDS,FEDERAL,INVESTMENT,FOREIGNTAX,FOREIGNCOUNTRY,TAXEXEMPT,"
                "PRIVATEACTIVITY,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,CUSIP,BULKTINRESULT,BULKTINID,EMAIL,"
                "W9DATE,NOTES,STATE1,STATE1TAX,STATE2,STATE2TAX,CREATEDAY,UPDATEDAY,RGUID,MARKETDISCOUNT,BONDPREMIUM,"
                "B1DATE,B2DATE"),
        // The payer's routing number stands beside the payer.
        {{QStringLiteral("PayerRTN"), {QStringLiteral("RTN")}}},
    };
    return &desc;
}

const entry::ReturnFilesDesc* Div()
{
    // Div's first list puts Exempt and Private after the audit and TIN columns rather than with
    // the other amounts; its second list keeps them in box order, before the state groups.
    static const entry::ReturnFilesDesc desc{
        AddressExport(),
        Columns("Printed,Summary,Mag,CFSP,NameControl,Account,Ordinary,QualifiedDividends,Capital,S1250,S1202,"
                "Collectibles,Nondividend,Federal,Investment,ForeignTax,ForeignCountry,Cash,NonCash,CreateDate,"
                "CreateUser,UpdateDate,UpdateUser,TaxpayerID,BulkTinResult,Email,Exempt,Private,W9Date,State1,"
                "State1Tax,State2,State2Tax,B1Date,B2Date"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,SecondTINNotice,Ordinary,QualifiedDividends,Capital,S1250,S1202,Collectibles,Nondividend,"
                "Federal,Investment,ForeignTax,ForeignCountry,Cash,NonCash,Exempt,Private,State1,PayerState1Number,"
                "State1Tax,State2,PayerState2Number,State2Tax"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,"
                "ORDINARY,QUALIFIEDDIVIDENDS,CAPITAL,S1250,S1202,COLLECTIBLES,NONDIVIDEND,FEDERAL,INVESTMENT,"
                "FOREIGNTAX,FOREIGNCOUNTRY,CASH,NONCASH,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,"
                "BULKTINID,EMAIL,EXEMPT,PRIVATE,W9DATE,NOTES,STATE1,STATE1TAX,STATE2,STATE2TAX,CREATEDAY,UPDATEDAY,"
                "RGUID,B1DATE,B2DATE"),
    };
    return &desc;
}

}  // namespace CoreReturnFiles

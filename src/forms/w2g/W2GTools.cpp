/*
 * Describes the W-2G's tools as plain data the framework reads: four fixed column lists for moving
 * returns in and out, the money boxes Totals sums, and the checks Verify runs on each return.
 * Verify is given no account check; it is given the winnings checks below.
 */
#include "forms/w2g/W2GTools.h"

#include "platform/db/Table.h"

namespace W2GTools {

namespace {

// Splits on commas without trimming, so the lists below must stay free of blanks around their
// names.
QStringList Columns(const char* commaList) { return QString::fromLatin1(commaList).split(QLatin1Char(',')); }

bool Blank(const db::Table& returns, const char* column)
{
    return returns.FieldByName(QLatin1String(column)).AsString().trimmed().isEmpty();
}

// The wager, the date won and the payer's identifiers, which the IRS asks of a W-2G.
QStringList WinningsLines(const db::Table& returns, const QString& id)
{
    QStringList lines;
    // Each message starts with the id the caller passes, so every line names its return.
    if (Blank(returns, "Box3Type"))
        lines << id + QStringLiteral("Type of wager required");
    if (returns.FieldByName(QStringLiteral("Box2")).IsNull())
        lines << id + QStringLiteral("Date is required");
    // An ID message appears only when both box 11 and box 12 are blank. Either one alone is enough
    // to pass.
    if (Blank(returns, "Box11") && Blank(returns, "Box12"))
        lines << id + QStringLiteral("IRS may require either a First or Second I.D.");
    return lines;
}

}  // namespace

const entry::ReturnFilesDesc* ReturnFiles()
{
    // The lists are split once, on the first call, and the same description is returned
    // afterwards.
    static const entry::ReturnFilesDesc desc{
        Columns("Name1,Name2,Street,Street2,Foreign,Street3,Apartment,City,State,Zip,ZipExt"),
        Columns("BulkTinResult,Box1,Box2,Box3Type,Box3Amount,Box4,Box5,Box6,Box7,Box8,Box10,Box11,Box12,Box13,Box14,"
                "Box15,Box16,Box17,Box18,CreateDate,CreateUser,UpdateDate,UpdateUser,WagerDescription,PayerStateID,"
                "Printed,Summary,Mag,W9Date,B1Date,B2Date,TaxpayerID"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Box1,Box2,WagerDescription,Box4,Box5,Box6,Box7,Box8,Box10,Box11,Box12,Box13,PayerStateID,Box14,Box15,"
                "Box16,Box17,Box18"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
                "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,ACCOUNT,BOX1,BOX2,BOX3TYPE,BOX3AMOUNT,BOX4,BOX5,BOX6,"
                "BOX7,BOX8,BOX10,BOX11,BOX12,BOX13,BOX14,BOX15,BOX16,BOX17,BOX18,CREATEDATE,CREATEUSER,UPDATEDATE,"
                "UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,CREATEDAY,UPDATEDAY,RGUID,W9DATE,B1DATE,B2DATE,NOTES"),
    };
    return &desc;
}

QStringList TotalsColumns() { return Columns("Box1,Box4,Box7,Box14,Box15,Box16,Box17"); }

// Verify runs WinningsLines on each return and skips the account-number check.
entry::VerifyDesc Verify() { return {.account = false, .lines = WinningsLines}; }

}  // namespace W2GTools

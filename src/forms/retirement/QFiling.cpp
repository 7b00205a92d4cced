/*
 * Fills the 1099-Q's form description with its filing and file descriptions: the payee-record
 * layout, the IRSTAX import, the text import with its distribution-code check, the roll-forward
 * columns and the return-file column lists. Each description is built once as a function-local
 * static and handed out by reference or pointer, so the stored addresses stay valid for the
 * program's life. Describe assigns only these five members and leaves the rest of the description
 * untouched.
 */
#include "forms/retirement/QFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace QFiling {

namespace {

using ReturnFileColumns::Columns;

// A reference dynamic_cast throws std::bad_cast if the writer is not a TMag1099Q. Each of the five
// tail flags sets one boolean of the record.
void QTail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    auto& q = dynamic_cast<TMag1099Q&>(writer);
    q.TrusteeToTrustee = row.Flag("Box4");
    q.PrivateProgram = row.Flag("Box5P");
    q.StateProgram = row.Flag("Box5S");
    q.CoverdellESA = row.Flag("Box5C");
    q.DesignatedBeneficiary = row.Flag("Box6");
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // Amount slots 1 to 3 take boxes 1 to 3. FMV is not among the record's amounts.
        d.amountColumns[1] = S("Box1");
        d.amountColumns[2] = S("Box2");
        d.amountColumns[3] = S("Box3");
        // The recipient's own state decides whether the return is left out.
        d.exclusionColumns = {S("State")};
        // These are the same five columns QTail reads into the record.
        d.tailColumns = {S("Box4"), S("Box5P"), S("Box5S"), S("Box5C"), S("Box6")};
        d.fillTail = QTail;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("Q");
        d.formTitle = S("1099-Q");
        d.paymentsOfKnownYears = true;
        // The three box 5 flags share one one-character position and differ only in the character
        // expected there: '1', '2' or '3'.
        const int program = TMag1099Q::kProgram.first;
        d.columns = {
            {Column::Flag, S("Box4"), TMag1099Q::kTrusteeToTrustee.first, 1},
            {Column::Flag, S("Box5P"), program, 1, '1'},
            {Column::Flag, S("Box5S"), program, 1, '2'},
            {Column::Flag, S("Box5C"), program, 1, '3'},
            {Column::Flag, S("Box6"), TMag1099Q::kDesignatedBeneficiary.first, 1},
        };
        return d;
    }();
    return &desc;
}

// The file's column of the distribution code.
constexpr int kDistCode = 23;

// A distribution code is one of the edit's, or none.
QString CheckLine(TextImport::LineReader& line)
{
    // Example: "4" passes, while "7" or "12" fails with the message, and an empty field passes.
    // The amounts are checked only when the code passes, so a bad code is reported on its own.
    const QString code = line.Text(kDistCode);
    if (!code.isEmpty() && (code.size() != 1 || code[0] < QLatin1Char('1') || code[0] > QLatin1Char('6')))
        return S("Distribution Code, ") + code + S(", is not acceptable!\r\n") +
               S("The following distribution codes are acceptable: 1,2,3,4,5,6");
    return TextImport::CheckAmounts(line);
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    // Counting the twelve boxes in order from column 14, DistCode is the tenth and falls on 14 + 9
    // = 23, the column kDistCode reads. Reordering the boxes would break that match.
    static const entry::TextImportDesc desc{
        .columns = 27,
        .firstBoxColumn = 14,
        .boxes = {{"Box1", Money},      {"Box2", Money},      {"Box3", Money},      {"Box4", Indicator},
                  {"Box5P", Indicator}, {"Box5S", Indicator}, {"Box5C", Indicator}, {"Box6", Indicator},
                  {"FMV", Money},       {"DistCode", Text},   {"Printed", Indicator}, {"Email", Text}},
        .checkReader = CheckLine,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    // The amounts, the flags, FMV and the distribution code carry forward. The first part of the
    // description is left empty.
    static const entry::RollForwardDesc desc{{}, Columns("Box1,Box2,Box3,Box4,Box5P,Box5S,Box5C,Box6,FMV,DistCode")};
    return &desc;
}

// No B-notice dates are offered: the 1099-Q has no B-notices.
const entry::ReturnFilesDesc* ReturnFiles()
{
    // Each list is one comma-separated string of column names. Their spelling must match the
    // return table's columns for the export, backup and print-and-mail runs to find them.
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Printed,Summary,Mag,NameControl,Account,Box1,Box2,Box3,Box4,Box5P,Box5S,Box5C,Box6,FMV,DistCode,"
                "CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,BulkTinResult,Email,W9Date"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Box1,Box2,Box3,Box4,Box5P,Box5S,Box5C,Box6,FMV,DistCode"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,BOX3,BOX4,"
                "BOX5P,BOX5S,BOX5C,BOX6,FMV,DISTCODE,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,"
                "BULKTINID,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE"),
    };
    return &desc;
}

}  // namespace

// QDesc calls this while building the form's description. It overwrites these five members every
// time it runs.
void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace QFiling

/*
 * Supplies the 5498-SA's filing pieces: the e-file payee record, the IRSTAX import, the text
 * import, roll forward and the return-file column lists. Each is a static description built once,
 * and Describe hangs pointers to all five on the form description. Box 6's three columns, Box6MSA,
 * Box6HSA and Box6Archer, run through every piece. Their order differs, though: the e-file tail
 * and the IRSTAX columns list MSA, HSA, Archer, while the text import, roll forward and backup
 * lists use HSA, Archer, MSA.
 */
#include "forms/f5498/F5498MFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace F5498MFiling {

namespace {

using ReturnFileColumns::Columns;

// Box 6's kinds of account; the special data stay empty, and the form is
// outside the combined federal/state program.
void Tail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    // The reference form of dynamic_cast throws std::bad_cast if the writer is not a TMag5498SA.
    // Tail can therefore only be used with the 5498-SA's writer.
    auto& sa = dynamic_cast<TMag5498SA&>(writer);
    sa.MedicareAdvantageMSA = row.Flag("Box6MSA");
    sa.HSA = row.Flag("Box6HSA");
    sa.ArcherMSA = row.Flag("Box6Archer");
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // This fills amount codes 1 to 5 with their box columns; code 3, for example, maps to
        // "Box3". Index 0 is left untouched.
        for (int code = 1; code <= 5; ++code)
            d.amountColumns[size_t(code)] = S("Box") + QString::number(code);
        d.exclusionColumns = {S("State")};
        // These are the three columns Tail reads, so the two lists must name the same columns.
        d.tailColumns = {S("Box6MSA"), S("Box6HSA"), S("Box6Archer")};
        d.fillTail = Tail;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("K");
        d.formTitle = S("5498-SA");
        d.paymentsOfKnownYears = true;
        // Each flag is read at the position where the matching TMag5498SA field starts (the pair's
        // first member) and is one character long.
        d.columns = {
            {Column::Flag, S("Box6MSA"), TMag5498SA::kMedicareAdvantageMSA.first, 1},
            {Column::Flag, S("Box6HSA"), TMag5498SA::kHSA.first, 1},
            {Column::Flag, S("Box6Archer"), TMag5498SA::kArcherMSA.first, 1},
        };
        return d;
    }();
    return &desc;
}

// The five boxes must be numbers on every line before anything is written.
QString CheckLine(TextImport::LineReader& line) { return TextImport::CheckAmounts(line); }

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 25,
        .firstBoxColumn = 14,
        // A TIN type of its own passes with a TIN of nine digits, as written.
        .tinTypeChecked = false,
        .boxes = {{"Box1", Money},          {"Box2", Money},          {"Box3", Money},
                  {"Box4", Money},          {"Box5", Money},          {"Box6HSA", Indicator},
                  {"Box6Archer", Indicator}, {"Box6MSA", Indicator},  {"Printed", Indicator},
                  {"Email", Text}},
        .checkReader = CheckLine,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    // Roll forward carries the five amounts and the three kinds of account; the first member is
    // left empty.
    static const entry::RollForwardDesc desc{{}, Columns("Box1,Box2,Box3,Box4,Box5,Box6HSA,Box6Archer,Box6MSA")};
    return &desc;
}

// No B-notice dates are offered: the 5498-SA has no B-notices. The backup's
// columns stand in the order the 5498-SA's backup files have always had.
const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Email,BulkTinResult,NameControl,Account,Box6HSA,Box6Archer,Box6MSA,Box1,Box2,Box3,Box4,Box5,"
                "CreateDate,CreateUser,UpdateDate,UpdateUser,W9Date,Printed,Summary,Mag,TaxpayerID"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Box1,Box2,Box3,Box4,Box5,Box6HSA,Box6Archer,Box6MSA"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,STREET,"
                "STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,BOX3,BOX4,BOX5,"
                "BOX6HSA,BOX6ARCHER,BOX6MSA,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,"
                "W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE"),
    };
    return &desc;
}

}  // namespace

void Describe(entry::FormDesc& d)
{
    // Efile returns a reference, so its address is taken; the other four already return pointers
    // to their statics.
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace F5498MFiling

/*
 * Describes how 1099-SA returns move to and from files: the amounts and tail fields of the
 * electronic payee record, the IRSTAX import columns, a text import that checks the distribution
 * code, the roll-forward columns, and the export, backup and print-and-mail column lists. Each
 * description is a function-local static built on first use. Describe points the form description
 * at all five.
 */
#include "forms/retirement/SAFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace SAFiling {

namespace {

using ReturnFileColumns::Columns;

// The state and local tax and the combined filing code stay at the new
// writer's zero: the form has none.
void SATail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    // A dynamic_cast to a reference throws std::bad_cast unless the writer is a TMag1099SA, so
    // this tail suits only the SA writer.
    auto& sa = dynamic_cast<TMag1099SA&>(writer);
    sa.DistributionCode = row.Text("DistributionCode");
    sa.MedicareAdvantageMSA = row.Flag("Box5MSA");
    sa.HSA = row.Flag("Box5HSA");
    sa.ArcherMSA = row.Flag("Box5Archer");
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // amountColumns is indexed by box number, so boxes 1, 2 and 4 are filled while box 3, the
        // distribution code, goes through the tail.
        d.amountColumns[1] = S("Box1");
        d.amountColumns[2] = S("Box2");
        d.amountColumns[4] = S("Box4");
        d.exclusionColumns = {S("State")};
        // These are the four columns that SATail reads from the row.
        d.tailColumns = {S("DistributionCode"), S("Box5MSA"), S("Box5HSA"), S("Box5Archer")};
        d.fillTail = SATail;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("M");
        d.formTitle = S("1099-SA");
        d.paymentsOfKnownYears = true;
        // The import takes the code's start and width from the writer's own field, not from
        // numbers of its own.
        const TMagField code = TMag1099SA::kDistributionCode;
        d.columns = {
            // The distribution code comes with the recipient, payments or not.
            {Column::Text, S("DistributionCode"), code.first, code.width, '1', false},
            {Column::Flag, S("Box5MSA"), TMag1099SA::kMedicareAdvantageMSA.first, 1},
            {Column::Flag, S("Box5HSA"), TMag1099SA::kHSA.first, 1},
            {Column::Flag, S("Box5Archer"), TMag1099SA::kArcherMSA.first, 1},
        };
        return d;
    }();
    return &desc;
}

// The file's column of the distribution code.
constexpr int kDistributionCode = 16;

// A distribution code is required; only its first character is tested, and
// only that one is kept.
QString CheckLine(TextImport::LineReader& line)
{
    // With firstBoxColumn 14, DistributionCode is the third box, at column 16. For example, "3"
    // passes, "7" gives "Bad distribution code 7", and "1X" passes.
    const QString code = line.Text(kDistributionCode);
    if (code.isEmpty())
        return S("Distribution code required");
    if (code[0] < QLatin1Char('1') || code[0] > QLatin1Char('6'))
        return S("Bad distribution code ") + code;
    // A valid code still goes through the shared amount checks.
    return TextImport::CheckAmounts(line);
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    // Designated initializers set only these four members; the rest keep their defaults.
    static const entry::TextImportDesc desc{
        .columns = 24,
        .firstBoxColumn = 14,
        .boxes = {{"Box1", Money},           {"Box2", Money},           {"DistributionCode", Text},
                  {"Box4", Money},           {"Box5HSA", Indicator},    {"Box5Archer", Indicator},
                  {"Box5MSA", Indicator},    {"Printed", Indicator},    {"Email", Text}},
        .checkReader = CheckLine,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    // Only box columns are carried forward; no name, address or TIN is listed.
    static const entry::RollForwardDesc desc{{}, Columns("Box1,Box2,DistributionCode,Box4,Box5HSA,Box5Archer,Box5MSA")};
    return &desc;
}

// No B-notice dates are offered: the 1099-SA has no B-notices.
const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Printed,Summary,Mag,NameControl,Account,Box1,Box2,DistributionCode,Box4,Box5HSA,Box5Archer,Box5MSA,"
                "CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,BulkTinResult,Email,W9Date"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Box1,Box2,DistributionCode,Box4,Box5HSA,Box5Archer,Box5MSA"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,BOX1,BOX2,"
                "DISTRIBUTIONCODE,BOX4,BOX5HSA,BOX5ARCHER,BOX5MSA,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,"
                "BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,B1DATE,B2DATE"),
    };
    return &desc;
}

}  // namespace

// All five pointers refer to statics, so they stay valid as long as the FormDesc does.
void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace SAFiling

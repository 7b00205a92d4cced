/*
 * Builds the 1099-OID window's file descriptors: the payee record for electronic filing, the text
 * import, the IRSTAX import, roll forward, and the export, print-and-mail and backup column lists.
 * Each getter keeps its descriptor in a function-local static that is built on the first call and
 * reused after that, so the pointer or reference it returns stays valid for the life of the
 * program. Describe hands all five to a FormDesc. Efile names FillTail as its fillTail. FillTail
 * writes the second TIN notice, box 7's three lines joined by FiledDescription, and the special
 * data into the OID writer.
 */
#include "forms/income/OidFiles.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/entry/EfilePayees.h"
#include "framework/entry/EntryForm.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace OidFiles {

namespace {

using ReturnFileColumns::Columns;

// Where the payee record's description is read back: the first line's
// width, then what is left of it up to 585.
constexpr int kDescription1 = 547;
constexpr int kDescription1Width = 26;
// The second field starts where the first ends: 547 + 26 = 573. Its 13 characters run through
// position 585, so a change to the first width also moves the second field.
constexpr int kDescription2 = kDescription1 + kDescription1Width;
constexpr int kDescription2Width = 13;

// Reads exactly the four columns that Efile lists as tailColumns. The writer must be a
// TMag1099OID, because a dynamic_cast to a reference throws std::bad_cast otherwise.
void FillTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    auto& oid = dynamic_cast<TMag1099OID&>(writer);
    oid.SecondTINNotice = row.Flag("SecondTINNotice");
    oid.Description = FiledDescription(row.Text("Description1"), row.Text("Description2"), row.Text("Description3"));
    oid.SpecialData = specialData;
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    // The file has two description lines; a new return's third stays empty.
    static const entry::TextImportDesc desc{
        .columns = 33,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        .boxes = {
            {"Description1", Text},
            {"Description2", Text},
            {"SecondTINNotice", Indicator},
            {"Original", Money},
            {"Other", Money},
            {"Early", Money},
            {"Federal", Money},
            {"MarketDiscount", Money},
            {"AcquisitionPremium", Money},
            {"OriginalUS", Money},
            {"Investment", Money},
            {"State1", Text},
            {"State1Tax", Money},
            {"State2", Text},
            {"State2Tax", Money},
            {"Printed", Indicator},
            {"Email", Text},
        },
        // An amount that is no number refuses the file before anything is written.
        .checkReader = [](TextImport::LineReader& line) { return TextImport::CheckAmounts(line); },
    };
    return &desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    // Only the first state's column and tax are named for state data. Codes 10 and 11 are the
    // codes under which Efile files MarketDiscount and AcquisitionPremium. Description1 and
    // Description2 come from the two kDescription fields, and Description3 has no column here.
    static const entry::IrstaxImportDesc desc = {
        .typeOfReturn = S("D"),
        .formTitle = S("1099-OID"),
        .stateTaxColumn = S("State1Tax"),
        .stateColumn = S("State1"),
        .columns = {{Column::Flag, S("SecondTINNotice"), 544, 1, '2', false},
                    {Column::Text, S("Description1"), kDescription1, kDescription1Width},
                    {Column::Text, S("Description2"), kDescription2, kDescription2Width},
                    {Column::Amount, S("State1Tax"), kStateTaxField.first, kStateTaxField.width, '1', true, nullptr,
                     true}},
        // Market discount and acquisition premium came onto the record in 2014.
        .codes = {{10, "2014"}, {11, "2014"}},
        .paymentsOfKnownYears = true,
    };
    return &desc;
}

// MarketDiscount and AcquisitionPremium are missing from this list, while every other amount, all
// three description lines and both states are in it.
const entry::RollForwardDesc* RollForward()
{
    // Market discount and acquisition premium start at zero every year.
    static const entry::RollForwardDesc desc{
        {},
        Columns("Original,Other,Early,Federal,Description1,Description2,Description3,OriginalUS,Investment,State1,"
                "State1Tax,State2,State2Tax"),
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
                "BulkTinResult,Email,W9Date,CFSP,Description1,Description2,Description3,MarketDiscount,Original,"
                "Other,Early,Federal,AcquisitionPremium,OriginalUS,Investment,State1,State1Tax,State2,State2Tax,"
                "B1Date,B2Date"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Original,Other,Early,Federal,MarketDiscount,AcquisitionPremium,Description1,Description2,"
                "Description3,OriginalUS,Investment,State1,PayerState1Number,State1Tax,State2,PayerState2Number,"
                "State2Tax"),
        // The order the backup files have always had: the columns the form
        // came to hold later stand after the audit columns.
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,SECONDTINNOTICE,"
                "ORIGINAL,OTHER,EARLY,FEDERAL,ORIGINALUS,INVESTMENT,DESCRIPTION1,DESCRIPTION2,CREATEDATE,CREATEUSER,"
                "UPDATEDATE,UPDATEUSER,BULKTINRESULT,BULKTINID,EMAIL,STATE1,W9DATE,NOTES,DESCRIPTION3,STATE1TAX,"
                "STATE2,STATE2TAX,CREATEDAY,UPDATEDAY,RGUID,MARKETDISCOUNT,ACQUISITIONPREMIUM,B1DATE,B2DATE"),
    };
    return &desc;
}

}  // namespace

// Example: "ABC", "" and " XYZ" become "ABC" + " " + "" + " " + "XYZ" = "ABC  XYZ". Only the outer
// trim removes the joining blanks at the ends, so three empty lines give an empty string and "",
// "", "XYZ" gives "XYZ".
QString FiledDescription(const QString& line1, const QString& line2, const QString& line3)
{
    return (line1.trimmed() + QLatin1Char(' ') + line2.trimmed() + QLatin1Char(' ') + line3.trimmed()).trimmed();
}

// amountColumns is indexed by payee-record code. Boxes 1 to 4 file under codes 1 to 4, box 8 under
// 6, box 9 under 7, box 5 under 10 and box 6 under 11. Codes 5, 8 and 9 stay unset. Unlike the
// other getters, this one returns a reference, and the header exports it.
const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[1] = S("Original");
        d.amountColumns[2] = S("Other");
        d.amountColumns[3] = S("Early");
        d.amountColumns[4] = S("Federal");
        d.amountColumns[6] = S("OriginalUS");
        d.amountColumns[7] = S("Investment");
        d.amountColumns[10] = S("MarketDiscount");
        d.amountColumns[11] = S("AcquisitionPremium");
        d.stateTaxColumns = {S("State1Tax"), S("State2Tax")};
        d.states = {{S("State1"), {}}, {S("State2"), {}}};
        // Only the first state decides whether a return is left out.
        d.exclusionColumns = {S("State1")};
        d.cfspColumn = S("CFSP");
        // These are the four columns FillTail reads: the second TIN notice and box 7's three
        // lines.
        d.tailColumns = Columns("SecondTINNotice,Description1,Description2,Description3");
        d.fillTail = FillTail;
        return d;
    }();
    return desc;
}

// Each member points at a static descriptor. OidDesc calls this before OidPrinting::Describe.
void Describe(entry::FormDesc& d)
{
    d.efile = &Efile();
    d.textImport = TextImport();
    d.irstaxImport = IrstaxImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace OidFiles

/*
 * Describes how 5498 returns are e-filed, imported, rolled forward and written to files. Efile
 * assigns thirteen amount codes to columns and names ten tail columns, which Tail5498 copies into
 * the TMag5498 writer. IrstaxImport reads the same ten fields back from the start positions and
 * widths that TMag5498 declares. TextImport reads 41-column lines, and CheckLine refuses a bad
 * postponed year or amount before anything is written. Describe attaches all five descriptions to
 * the form description.
 */
#include "forms/f5498/F5498Filing.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace F5498Filing {

namespace {

using ReturnFileColumns::Columns;

// The state and local tax stay at the new writer's zero: the form has none.
void Tail5498(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    // A reference dynamic_cast throws std::bad_cast when the writer is not a TMag5498.
    auto& f = dynamic_cast<TMag5498&>(writer);
    f.IRA = row.Flag("IRAInd");
    f.SEP = row.Flag("SEPInd");
    f.SIMPLE = row.Flag("SIMPLEInd");
    f.RothIRA = row.Flag("RothIRAInd");
    f.RMD = row.Flag("RMDInd");
    f.PostponedYear = row.Text("Box13b");
    f.PostponedCode = row.Text("Box13c");
    f.RepaymentCode = row.Text("Box14b");
    // Box 12a is the only tail field read as a date; the rest are flags or text.
    f.RMDDate = row.Date("Box12a");
    f.SpecifiedAssetCodes = row.Text("Box15b");
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // Position i gets amount code i + 1: IRA is code 1, Rollover is code 2, and Box14a is code
        // 13. Slot 0 stays unset.
        const char* const amounts[] = {"IRA",     "Rollover", "RothIRAConversion", "Rechar", "FairMarket",
                                       "LifeInsurance", "Box15a", "SEP", "SIMPLE", "RothIRA",
                                       "Box12b",  "Box13a",   "Box14a"};
        for (size_t code = 1; code <= std::size(amounts); ++code)
            d.amountColumns[code] = S(amounts[code - 1]);
        d.exclusionColumns = {S("State")};
        d.cfspColumn = S("CFSP");
        // These must be the same columns that Tail5498 reads.
        d.tailColumns = {S("IRAInd"), S("SEPInd"), S("SIMPLEInd"), S("RothIRAInd"), S("RMDInd"),
                         S("Box13b"), S("Box13c"), S("Box14b"),    S("Box12a"),     S("Box15b")};
        d.fillTail = Tail5498;
        return d;
    }();
    return desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("L");
        d.formTitle = S("5498");
        d.paymentsOfKnownYears = true;
        // Takes the start and width from the writer's field, so the import reads text where
        // TMag5498 places it.
        const auto text = [](const char* column, TMagField field) {
            return Column{Column::Text, S(column), field.first, field.width};
        };
        // Each flag is read as one character at its field's start.
        d.columns = {
            {Column::Flag, S("IRAInd"), TMag5498::kIRA.first, 1},
            {Column::Flag, S("SEPInd"), TMag5498::kSEP.first, 1},
            {Column::Flag, S("SIMPLEInd"), TMag5498::kSIMPLE.first, 1},
            {Column::Flag, S("RothIRAInd"), TMag5498::kRothIRA.first, 1},
            {Column::Flag, S("RMDInd"), TMag5498::kRMD.first, 1},
            text("Box13b", TMag5498::kPostponedYear),
            text("Box13c", TMag5498::kPostponedCode),
            text("Box14b", TMag5498::kRepaymentCode),
            {Column::Date, S("Box12a"), TMag5498::kRMDDate.first, TMag5498::kRMDDate.width},
            text("Box15b", TMag5498::kSpecifiedAssetCodes),
        };
        return d;
    }();
    return &desc;
}

// The file's column of the postponed contribution's year.
constexpr int kPostponedYear = 32;

// The line's own check, after the TIN and the RMD date: a postponed
// contribution's year, when given, is a whole number; then every amount
// reads as one, so that a bad file is refused before anything is written.
QString CheckLine(TextImport::LineReader& line)
{
    // Boxes begin at column 15, and Box13b is the 18th box, so its column is 15 + 17 = 32.
    const QString year = line.Text(kPostponedYear);
    // An empty year passes. Otherwise toLongLong sets whole, so a year like "2a" is refused with
    // its text in the message.
    bool whole = year.isEmpty();
    if (!whole)
        year.toLongLong(&whole);
    if (!whole)
        return S("Bad postponed contribution year: ") + year;
    // Runs only after the year passes.
    return TextImport::CheckAmounts(line);
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    // The CFSP column 14 comes just before the first box.
    static const entry::TextImportDesc desc{
        .columns = 41,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        // A TIN type of its own passes with a TIN of nine digits, as written.
        .tinTypeChecked = false,
        .boxes = {{"IRA", Money},          {"Rollover", Money},   {"RothIRAConversion", Money},
                  {"Rechar", Money},       {"FairMarket", Money}, {"LifeInsurance", Money},
                  {"IRAInd", Indicator},   {"SEPInd", Indicator}, {"SIMPLEInd", Indicator},
                  {"RothIRAInd", Indicator}, {"SEP", Money},      {"SIMPLE", Money},
                  {"RothIRA", Money},      {"RMDInd", Indicator}, {"Box12a", Date, "Bad RMD Date: "},
                  {"Box12b", Money},       {"Box13a", Money},     {"Box13b", Text},
                  {"Box13c", Text},        {"Box14a", Money},     {"Box14b", Text},
                  {"Box15a", Money},       {"Box15b", Text},      {"Printed", Indicator},
                  {"Email", Text}},
        .checkReader = CheckLine,
    };
    return &desc;
}

// Box 15a and its codes are never carried into a new year's return.
const entry::RollForwardDesc* RollForward()
{
    // Printed and Email are not carried forward either.
    static const entry::RollForwardDesc desc{
        {},
        Columns("IRA,Rollover,RothIRAConversion,Rechar,FairMarket,LifeInsurance,IRAInd,SEPInd,SIMPLEInd,RothIRAInd,"
                "SEP,SIMPLE,RothIRA,RMDInd,Box12a,Box12b,Box13a,Box13b,Box13c,Box14a,Box14b")};
    return &desc;
}

// No B-notice dates are offered: the 5498 has no B-notices. The backup's
// columns stand in the order the 5498's backup files have always had.
const entry::ReturnFilesDesc* ReturnFiles()
{
    // The address export comes first, then three column lists. The last list, in upper case, is
    // the only one with the ID, VOID, TINTYPE, RGUID and B1DATE/B2DATE columns.
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Email,BulkTinResult,NameControl,CFSP,Account,IRAInd,SEPInd,SIMPLEInd,RothIRAInd,RMDInd,IRA,Rollover,"
                "RothIRAConversion,Rechar,FairMarket,LifeInsurance,SEP,SIMPLE,RothIRA,Box12a,Box12b,Box13a,Box13b,"
                "Box13c,Box14a,Box14b,Box15a,Box15b,CreateDate,CreateUser,UpdateDate,UpdateUser,W9Date,Printed,"
                "Summary,Mag,TaxpayerID"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,IRA,Rollover,RothIRAConversion,Rechar,FairMarket,LifeInsurance,IRAInd,SEPInd,SIMPLEInd,"
                "RothIRAInd,SEP,SIMPLE,RothIRA,RMDInd,Box12a,Box12b,Box13a,Box13b,Box13c,Box14a,Box14b,Box15a,Box15b"),
        Columns("ID,CORRECTEDG,CORRECTEDC,VOID,PRINTED,SUMMARY,MAG,FOREIGN,CFSP,TINTYPE,TIN,NAME1,NAME2,NAMECONTROL,"
                "STREET,STREET2,STREET3,APARTMENT,CITY,STATE,ZIP,ZIPEXT,DELIVERYPOINT,ACCOUNT,IRA,ROLLOVER,"
                "ROTHIRACONVERSION,RECHAR,FAIRMARKET,LIFEINSURANCE,IRAIND,SEPIND,SIMPLEIND,ROTHIRAIND,SEP,SIMPLE,"
                "ROTHIRA,RMDIND,CREATEDATE,CREATEUSER,UPDATEDATE,UPDATEUSER,BOX12A,BOX12B,BOX13A,BOX13B,BOX13C,"
                "BOX14A,BOX14B,BULKTINRESULT,BULKTINID,EMAIL,W9DATE,NOTES,CREATEDAY,UPDATEDAY,RGUID,BOX15A,BOX15B,"
                "B1DATE,B2DATE"),
    };
    return &desc;
}

}  // namespace

void Describe(entry::FormDesc& d)
{
    // Efile returns a reference, so its address is stored; the other four already return pointers
    // to their statics.
    d.efile = &Efile();
    d.irstaxImport = IrstaxImport();
    d.textImport = TextImport();
    d.rollForward = RollForward();
    d.returnFiles = ReturnFiles();
}

}  // namespace F5498Filing

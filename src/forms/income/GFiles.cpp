/*
 * Describes how 1099-G returns pass through the shared file commands: the electronic-filing payee
 * record, the text-import layout, the IRSTAX import columns, what rolls forward, and the export,
 * print-and-mail and backup column lists. Each of the five accessors builds its description once
 * in a function-local static, so every caller shares one object. Two file-local hooks serve the
 * text import: CheckTaxYear vets box 3's year on each line, and DefaultTaxYear fills a blank year
 * on the return being imported.
 */
#include "forms/income/GFiles.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "foundation/G_f.h"
#include "forms/income/GRecordRules.h"
#include "forms/shared/ReturnFileColumns.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Table.h"

namespace GFiles {

namespace {

using ReturnFileColumns::Columns;

// Columns of the text file.
constexpr int kBox2Column = 16;
// Must stay in step with TextImport: counting its boxes in order from firstBoxColumn 15 puts Box1
// at 15, Box2 at 16 and Box3 at 17.
constexpr int kTaxYearColumn = 17;

// Writes the fields that follow the amounts: box 8's flag, box 3's year and the special data. The
// dynamic_cast on a reference throws std::bad_cast for any writer that is not a TMag1099G, so this
// hook belongs only on the 1099-G descriptor.
void FillTail(TMagBase& writer, const entry::EfileRow& row, const QString& specialData)
{
    auto& g = dynamic_cast<TMag1099G&>(writer);
    g.TradeOrBusinessIncome = row.Flag("Box8");
    g.TaxYearOfRefund = row.Text("Box3");
    g.SpecialData = specialData;
}

// The tax year of box 2 is checked on every line; a blank one is taken as
// the latest year a refund may be for.
QString CheckTaxYear(TextImport::LineReader& reader)
{
    const QString item = reader.Text(kTaxYearColumn);
    return GRecordRules::RefundYearComplaint(item);
}

// A return whose box 2 amount comes without its tax year is for the latest year.
void DefaultTaxYear(db::Table& returns, const QStringList& fields, const db::Table*)
{
    db::Field& year = returns.FieldByName(S("Box3"));
    // QStringList::value gives an empty string past the end, so a short line counts as having no
    // year; the function returns early when the file's column or the return's box 3 holds anything
    // but spaces.
    if (!fields.value(kTaxYearColumn).trimmed().isEmpty() || !year.AsString().trimmed().isEmpty())
        return;
    // Only a nonzero box 2 takes the default: box 2 of 150.00 with no year gets kMaxRefundYear,
    // while a zero box 2 leaves box 3 blank.
    if (!returns.FieldByName(S("Box2")).AsCurrency().IsZero())
        year.SetAsString(QString::number(GRecordRules::kMaxRefundYear));
}

}  // namespace

const entry::EfileDesc& Efile()
{
    // Slots 3 and 8 stay unset because box 3 is a year and box 8 a flag; both travel in the tail,
    // which FillTail writes.
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        d.amountColumns[1] = S("Box1");
        d.amountColumns[2] = S("Box2");
        d.amountColumns[4] = S("Box4");
        d.amountColumns[5] = S("Box5");
        d.amountColumns[6] = S("Box6");
        d.amountColumns[7] = S("Box7");
        d.amountColumns[9] = S("Box9");
        d.stateTaxColumns = {S("State1Tax"), S("State2Tax")};
        d.states = {{S("State1"), {}}, {S("State2"), {}}};
        d.exclusionColumns = {S("State1"), S("State2")};
        d.cfspColumn = S("CFSP");
        d.tailColumns = Columns("Box8,Box3");
        d.fillTail = FillTail;
        return d;
    }();
    return desc;
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    // The 15 boxes, counted in order from column 15, end at column 29; the CFSP code sits just
    // before them at 14.
    static const entry::TextImportDesc desc{
        .columns = 31,
        .firstBoxColumn = 15,
        .cfspColumn = 14,
        .boxes = {
            {"Box1", Money},
            {"Box2", Money},
            {"Box3", Text},
            {"Box4", Money},
            {"Box5", Money},
            {"Box6", Money},
            {"Box7", Money},
            {"Box8", Indicator},
            {"Box9", Money},
            {"State1", Text},
            {"State1Tax", Money},
            {"State2", Text},
            {"State2Tax", Money},
            {"Printed", Indicator},
            {"Email", Text},
        },
        .checkReader = CheckTaxYear,
        .fillReturn = DefaultTaxYear,
    };
    return &desc;
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    using IrsColumn = entry::IrstaxColumn;
    // Only the first state is read back, and the return type and form title match those GDesc
    // sets.
    static const entry::IrstaxImportDesc desc = {
        .typeOfReturn = S("F"),
        .formTitle = S("1099-G"),
        .stateTaxColumn = S("State1Tax"),
        .stateColumn = S("State1"),
        .columns = {{IrsColumn::Flag, S("Box8"), 547, 1, '1', true, nullptr, true},
                    {IrsColumn::Text, S("Box3"), 548, 4, '1', true, nullptr, true},
                    {IrsColumn::Amount, S("State1Tax"), 723}},
        // The amounts of a payee record of an earlier year are not read.
        .paymentsOfKnownYears = true,
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    // The columns carried over are all nine boxes, BlankBox and both states with their taxes.
    static const entry::RollForwardDesc desc{
        {},
        Columns("Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box8,Box9,BlankBox,State1,State1Tax,State2,State2Tax"),
        {},
        nullptr,
    };
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    // The second list holds the return's own columns; the third, for print and mail, adds the
    // Corrected flag, the recipient's address lines and the payer state numbers, and takes
    // PMailBlankBox where the second has BlankBox.
    static const entry::ReturnFilesDesc desc{
        ReturnFileColumns::AddressExport(),
        Columns("Printed,Summary,Mag,NameControl,Account,CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,"
                "BulkTinResult,Email,W9Date,CFSP,Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box8,Box9,BlankBox,State1,"
                "State1Tax,State2,State2Tax"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Box1,Box2,Box3,Box4,Box5,Box6,Box7,Box8,Box9,PMailBlankBox,State1,PayerState1Number,"
                "State1Tax,State2,PayerState2Number,State2Tax"),
        ReturnFileColumns::Backup(G_f::Definition(QString())),
    };
    return &desc;
}

}  // namespace GFiles

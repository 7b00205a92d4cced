/*
 * Supplies the 3922's filing descriptors and hangs them on its form description through Describe.
 * Each descriptor is a function-local static built once on first call and handed out by pointer or
 * reference, so the form description shares them rather than copying them. The e-file descriptor
 * maps columns to amount slots and ends each payee record through Tail. The IRSTAX import reads
 * the option fields through StockOptionParts and then the transfer date. Text import, roll forward
 * and the return files only list columns.
 */
#include "forms/stockoptions/F3922Filing.h"

#include "efile/MagMedia.h"
#include "forms/shared/FilingParts.h"
#include "forms/shared/ReturnFileColumns.h"
#include "forms/stockoptions/StockOptionParts.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"

namespace F3922Filing {

namespace {

using ReturnFileColumns::Columns;
using FormParts::S;

// Start position of the transfer date in an IRSTAX record. It is used both for the import column
// and for the date check in FillFromRecord, so the two stay in step.
constexpr int kTransferDate = 571;

void Tail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    // The writer must be the 3922's record writer; a dynamic_cast to a reference throws
    // std::bad_cast otherwise.
    auto& m = dynamic_cast<TMag3922&>(writer);
    StockOptionParts::FillOptionFields(m, row);
    m.DateLegalTitleTransferred = row.Date("TransferDate");
}

const entry::EfileDesc& Efile()
{
    static const entry::EfileDesc desc = [] {
        entry::EfileDesc d;
        // The slot numbers follow the window's box numbers: box 3 is FMVG, 4 is FMVE, 5 is
        // SharePrice and 8 is SharePriceDetermined.
        d.amountColumns[3] = S("FMVG");
        d.amountColumns[4] = S("FMVE");
        d.amountColumns[5] = S("SharePrice");
        d.amountColumns[8] = S("SharePriceDetermined");
        d.exclusionColumns = {S("State")};
        d.tailColumns = Columns("OptionGranted,OptionExercised,SharesTransferred,TransferDate");
        d.fillTail = Tail;
        return d;
    }();
    return desc;
}

void FillFromRecord(db::Table& returns, const IrstaxImport::Payee& payee, bool includePayments)
{
    StockOptionParts::ReadOptionRecord(returns, payee, includePayments);
    // Only a record with payments checks the transfer date, the same condition under which
    // ReadOptionRecord reads the two option dates.
    if (payee.payments)
        FilingParts::RequireRecordDate(returns, payee, S("TransferDate"), kTransferDate, true);
}

const entry::IrstaxImportDesc* IrstaxImport()
{
    static const entry::IrstaxImportDesc desc = [] {
        entry::IrstaxImportDesc d;
        d.typeOfReturn = S("Z");
        d.formTitle = S("3922");
        d.paymentsOfKnownYears = true;
        d.columns = StockOptionParts::OptionColumns();
        d.columns.push_back({entry::IrstaxColumn::Date, S("TransferDate"), kTransferDate, 8});
        d.fillReturn = FillFromRecord;
        return d;
    }();
    return &desc;
}

const entry::TextImportDesc* TextImport()
{
    using enum entry::ImportKind;
    static const entry::TextImportDesc desc{
        .columns = 25,
        .appendOnly = true,
        .firstBoxColumn = 14,
        .boxes = {{"OptionGranted", Date},     {"OptionExercised", Date},      {"FMVG", Money},
                  {"FMVE", Money},             {"SharePrice", Money},          {"SharesTransferred", Number},
                  {"TransferDate", Date},      {"SharePriceDetermined", Money}, {"Printed", Indicator},
                  {"Email", Text}},
    };
    return &desc;
}

const entry::RollForwardDesc* RollForward()
{
    static const entry::RollForwardDesc desc{
        {}, Columns("OptionGranted,OptionExercised,FMVG,FMVE,SharePrice,SharesTransferred,TransferDate,"
                    "SharePriceDetermined")};
    return &desc;
}

const entry::ReturnFilesDesc* ReturnFiles()
{
    static const entry::ReturnFilesDesc desc = StockOptionParts::OptionFiles(
        "OptionGranted,OptionExercised,SharePrice,FMVG,FMVE,SharesTransferred,TransferDate,SharePriceDetermined",
        "OptionGranted,OptionExercised,SharePrice,FMVG,FMVE,SharesTransferred,TransferDate,SharePriceDetermined",
        "OPTIONGRANTED,OPTIONEXERCISED,FMVG,FMVE,SHAREPRICE,TRANSFERDATE,SHAREPRICEDETERMINED");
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

}  // namespace F3922Filing

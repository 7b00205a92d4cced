#include "forms/property/SFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/property/PropertyParts.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/S_f.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Table.h"

namespace SFiling {

namespace {

using enum entry::ImportKind;
using ReturnFileColumns::Columns;

// The property in the payee record: box 3's first line's 26 characters,
// then 13 of the second; the last two lines are not read back.
constexpr TMagField kReceive{547, 1};
constexpr TMagField kClosing{548, 8};
constexpr TMagField kDescription1{556, 26};
constexpr TMagField kDescription2{582, 13};

void STail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    auto& s = dynamic_cast<TMag1099S&>(writer);
    s.ClosingDate = row.Date("Closing");
    s.PropertyOrServices = row.Flag("Receive");
    s.PropertyAddress = PropertyAddress(row.Text("Description1"), row.Text("Description2"), row.Text("Description3"),
                                        row.Text("Description4"));
    // The 1099-S carries no state's entries and no state or local tax.
    s.SpecialData.clear();
}

// A record filed without a date of closing, or with one that is no date,
// ends the import: box 1 is the date the form cannot do without.
void RequireClosingDate(db::Table& returns, const IrstaxImport::Payee& payee, bool includePayments)
{
    if (includePayments)
        PropertyParts::RequireRecordDate(returns, payee, S("Closing"), kClosing.first, false);
}

constexpr int kClosingColumn = 14;

// A line without a date of closing leaves the return without one, for the
// operator to supply: no closing date is made up for it.
void LeaveClosingEmpty(db::Table& returns, const QStringList& fields, const db::Table*)
{
    if (fields.value(kClosingColumn).trimmed().isEmpty())
        returns.FieldByName(S("Closing")).Clear();
}

// A new calendar year closes every return on its first day, with no amounts
// and no description; otherwise the prior boxes go as they were.
entry::Values RolledForward(const db::Table&, bool newYear)
{
    if (!newYear)
        return {};
    return {{S("Closing"), PropertyParts::FirstDayOfYear()}};
}

}  // namespace

QString PropertyAddress(const QString& line1, const QString& line2, const QString& line3, const QString& line4)
{
    return PropertyParts::JoinedLines({line1, line2, line3, line4}, 39);
}

void Describe(entry::FormDesc& d)
{
    static const entry::EfileDesc efile = [] {
        entry::EfileDesc e;
        e.amountColumns[2] = S("Gross");  // gross proceeds
        e.amountColumns[5] = S("Tax");    // buyer's part of real estate tax
        // The transferor's own state is tested against the exclusions; no
        // state's entries, no state tax and no combined federal/state code.
        e.exclusionColumns = {S("State")};
        e.tailColumns = {S("Closing"), S("Receive"), S("Description1"), S("Description2"), S("Description3"),
                         S("Description4")};
        e.fillTail = STail;
        return e;
    }();
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc irstax = [] {
        entry::IrstaxImportDesc i;
        i.typeOfReturn = S("S");
        i.formTitle = S("1099-S");
        // The amounts come only from a record of a known payment year; the
        // closing, the mark and the description from a record of any year.
        i.paymentsOfKnownYears = true;
        i.columns = {
            {Column::Flag, S("Receive"), kReceive.first, 1, '1', true, nullptr, true},
            {Column::Date, S("Closing"), kClosing.first, kClosing.width, '1', true, nullptr, true},
            {Column::Text, S("Description1"), kDescription1.first, kDescription1.width, '1', true, nullptr, true},
            {Column::Text, S("Description2"), kDescription2.first, kDescription2.width, '1', true, nullptr, true},
        };
        i.fillReturn = RequireClosingDate;
        return i;
    }();
    static const entry::TextImportDesc text{
        .columns = 25,
        .firstBoxColumn = kClosingColumn,
        .boxes = {{"Closing", Date},
                  {"Receive", Indicator},
                  {"Description1", Text},
                  {"Description2", Text},
                  {"Description3", Text},
                  {"Description4", Text},
                  {"Gross", Money},
                  {"Tax", Money},
                  {"Printed", Indicator},
                  {"Email", Text}},
        .latestDate = PropertyParts::LatestDate(),
        .fillReturn = LeaveClosingEmpty,
    };
    static const entry::RollForwardDesc rollForward{
        {},
        Columns("Closing,Receive,Gross,Tax,Description1,Description2,Description3,Description4"),
        {},
        &RolledForward,
    };
    static const entry::ReturnFilesDesc files{
        ReturnFileColumns::AddressExport(),
        Columns("Printed,Summary,Mag,NameControl,Account,CreateDate,CreateUser,UpdateDate,UpdateUser,TaxpayerID,"
                "BulkTinResult,Email,W9Date,Closing,Gross,Description1,Description2,Description3,Description4,"
                "Receive,Tax"),
        Columns("CorrectedG,TaxpayerID,Name1,Name2,Street,Street2,Apartment,Foreign,Street3,City,State,Zip,ZipExt,"
                "Account,Closing,Gross,Description1,Description2,Description3,Description4,Receive,Tax"),
        ReturnFileColumns::Backup(S_f::Definition(QString())),
    };
    d.efile = &efile;
    d.irstaxImport = &irstax;
    d.textImport = &text;
    d.rollForward = &rollForward;
    d.returnFiles = &files;

    // Verify: after the account, negative amounts, the date and the description.
    using Rule = entry::VerifyRule;
    d.verify.rules = {{Rule::Account},
                      {Rule::Negative, {S("Gross"), S("Tax")}},
                      {Rule::DateRequired, {S("Closing")}},
                      {Rule::Description, {S("Description1"), S("Description2"), S("Description3"),
                                           S("Description4")}}};
}

}  // namespace SFiling

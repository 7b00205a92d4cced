#include "forms/property/CapFiling.h"
#include "platform/rtl/Text.h"

#include "efile/MagMedia.h"
#include "forms/property/PropertyParts.h"
#include "forms/shared/ReturnFileColumns.h"
#include "foundation/Cap_f.h"
#include "framework/entry/EfilePayees.h"
#include "framework/importexport/IrstaxImport.h"
#include "framework/importexport/ReturnFiles.h"
#include "framework/importexport/RollForward.h"
#include "framework/importexport/TextImport.h"
#include "platform/db/Table.h"
#include "platform/rtl/Cp1252.h"
#include "platform/rtl/Exception.h"

namespace CapFiling {

namespace {

using enum entry::ImportKind;
using ReturnFileColumns::Columns;

// Where the payee record holds boxes 1, 3 and 4.
constexpr TMagField kSaleDate{548, 8};
constexpr TMagField kShares{608, 8};
constexpr TMagField kClasses{616, 10};

void CapTail(TMagBase& writer, const entry::EfileRow& row, const QString&)
{
    auto& cap = dynamic_cast<TMag1099CAP&>(writer);
    cap.DateOfExchange = row.Date("TransactionDate");
    cap.NumberOfShares = int(row.Integer("Shares"));
    cap.ClassesOfStock = row.Text("Classes");
    // The 1099-CAP sends no special data.
    cap.SpecialData.clear();
}

// Boxes 1, 3 and 4 come, with box 2, only from a record of a payment year
// the import knows. The date and the number of shares are the boxes a file
// must hold readable: a blank or bad one ends the import. The classes are
// taken as the record has them, blanks and all.
void ReadBoxes(db::Table& returns, const IrstaxImport::Payee& payee, bool)
{
    if (!payee.payments)
        return;
    PropertyParts::RequireRecordDate(returns, payee, S("TransactionDate"), kSaleDate.first, false);
    const QString shares = QString::fromLatin1(payee.bytes.sliced(kShares.first - 1, kShares.width));
    bool whole = false;
    const qlonglong count = shares.trimmed().toLongLong(&whole);
    if (!whole)
        throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(shares));
    returns.FieldByName(S("Shares")).SetAsInteger(count);
    returns.FieldByName(S("Classes"))
        .SetAsString(cp1252::Decode(payee.bytes.sliced(kClasses.first - 1, kClasses.width)));
}

}  // namespace

void Describe(entry::FormDesc& d)
{
    static const entry::EfileDesc efile = [] {
        entry::EfileDesc e;
        e.amountColumns[2] = S("Receipts");  // aggregate amount received
        // The shareholder's own state is tested against the exclusions; no
        // state's entries, no state tax and no combined federal/state code.
        e.exclusionColumns = {S("State")};
        e.tailColumns = {S("TransactionDate"), S("Shares"), S("Classes")};
        e.fillTail = CapTail;
        return e;
    }();
    using Column = entry::IrstaxColumn;
    static const entry::IrstaxImportDesc irstax = [] {
        entry::IrstaxImportDesc i;
        i.typeOfReturn = S("P");
        i.formTitle = S("1099-CAP");
        i.columns = {{Column::Date, S("TransactionDate"), kSaleDate.first, kSaleDate.width}};
        i.paymentsOfKnownYears = true;
        i.fillReturn = ReadBoxes;
        return i;
    }();
    static const entry::TextImportDesc text{
        .columns = 21,
        .boxes = {{"TransactionDate", Date},
                  {"Receipts", Money},
                  {"Shares", Integer},
                  {"Classes", Text},
                  {"Printed", Indicator},
                  {"Email", Text}},
        .latestDate = PropertyParts::LatestDate(),
    };
    // A new calendar year carries no box; otherwise the four go as they were.
    static const entry::RollForwardDesc rollForward{
        {}, Columns("TransactionDate,Receipts,Shares,Classes"), {}, nullptr};
    static const entry::ReturnFilesDesc files = ReturnFileColumns::TemplateFiles(
        S("TransactionDate,Receipts,Shares,Classes"), S("TransactionDate,Receipts,Shares,Classes"),
        Cap_f::Definition(QString()));
    d.efile = &efile;
    d.irstaxImport = &irstax;
    d.textImport = &text;
    d.rollForward = &rollForward;
    d.returnFiles = &files;

    // Verify: after the account, the amounts and whole numbers below zero in
    // the table's order, then the date.
    using Rule = entry::VerifyRule;
    d.verify.rules = {{Rule::Account}, {Rule::NegativeOrWhole}, {Rule::DateRequired, {S("TransactionDate")}}};
}

}  // namespace CapFiling

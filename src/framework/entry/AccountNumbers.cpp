/*
 * Builds and hands out account numbers for returns, copies each return into the taxpayer lookup,
 * and builds the ZIP lookup page for an address. Both bulk runs go through Walk, which hands a
 * per-row visit to RowUpdate::Run on the data module's year database and returns the run's changed
 * count. AssignRow draws numbers through NewAccountNumber, which keeps drawing until InUse finds
 * no row holding the candidate. The address side reads the current row's columns, treating absent
 * ones as empty, and falls back to the general postal page when the built page is invalid or
 * throws.
 */
#include "framework/entry/AccountNumbers.h"

#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/entry/RowUpdate.h"
#include "platform/db/Collation.h"
#include "platform/db/Sql.h"
#include "platform/db/Table.h"
#include "platform/sys/Services.h"
#include "foundation/WebPages.h"

namespace AccountNumbers {

namespace {

// The largest number drawn; it still fits the nine zero-padded digits of Make.
constexpr qint64 kLargestNumber = 999'999'999;

QString Text(const db::Table& table, const char* field) { return table.FieldByName(QLatin1String(field)).AsString(); }

// The row-by-row run of the data module's database; these tools offer no Cancel.
int Walk(TQLDM& dm, db::Table& table, const Step& step, const RowUpdate::Visit& visit)
{
    // The callback calls step only when one was given and always returns true; the run's changed
    // count becomes the result of Assign and UpdateTaxpayerDatabase.
    return RowUpdate::Run(dm.ABSCYearDataBase, table, visit, [&step] {
               if (step)
                   step();
               return true;
           }).changed;
}

}  // namespace

QString Make(const QString& name1, qint64 number)
{
    // For example, Make("smith", 42) gives "S000000042".
    return Vexa::LeftStr(name1, 1).toUpper() + Vexa::PadLeftZeros(9, QString::number(number));
}

bool InUse(db::Table& table, const QString& account)
{
    db::Database& database = table.GetDatabase();
    const QString name = database.CheckTableName(table.TableName());
    // The table name is checked and quoted, and the account is bound as a parameter. The collation
    // suffix makes "s000000042" count as held when "S000000042" exists.
    db::Statement st = database.Prepare(QStringLiteral("SELECT 1 FROM %1 WHERE \"Account\" = ?%2 LIMIT 1")
                                            .arg(db::Quote(name), db::CollateNoCase()));
    st.BindAll({account});
    // True when the query returned a row.
    return st.Step();
}

QString NewAccountNumber(db::Table& table, const QString& name1)
{
    // The loop has no bound and ends only once a drawn number is free.
    for (;;) {
        const QString account = Make(name1, sys::RandomInt(0, kLargestNumber));
        if (!InUse(table, account))
            return account;
    }
}

bool AssignRow(db::Table& table)
{
    // A non-blank account or a void return is left alone, and the false keeps it out of the count.
    if (!Text(table, "Account").trimmed().isEmpty() || table.FieldByName(QStringLiteral("Void")).AsBoolean())
        return false;
    table.Edit();
    table.FieldByName(QStringLiteral("Account")).SetValue(NewAccountNumber(table, Text(table, "Name1")));
    table.Post();
    return true;
}

bool UpdateTaxpayerRow(TQLDM& dm, db::Table& table)
{
    // Always true, so every walked row is counted, void ones included.
    dm.SaveRecipientLookup(table, table.FieldByName(QStringLiteral("Counter")).AsInteger());
    return true;
}

int Assign(TQLDM& dm, db::Table& table, const Step& step)
{
    return Walk(dm, table, step, [&table] { return AssignRow(table); });
}

int UpdateTaxpayerDatabase(TQLDM& dm, db::Table& table, const Step& step)
{
    return Walk(dm, table, step, [&dm, &table] { return UpdateTaxpayerRow(dm, table); });
}

}  // namespace AccountNumbers

namespace AddressVerification {

Address OfCurrentRow(const db::Table& table)
{
    // A form without an apartment box (W-2) has its second street line for it.
    auto text = [&table](const char* field) {
        // FindField rather than FieldByName, so a table lacking a column such as Apartment yields
        // an empty value instead of an error.
        const db::Field* column = table.FindField(QLatin1String(field));
        return column ? column->AsString() : QString();
    };
    return {text("Street"), text("Street2"), text("Apartment"), text("City"), text("State"), text("Zip")};
}

QUrl LookupPage(const Address& address)
{
    return WebPages::ZipLookupPage(address.street, address.street2, address.apartment, address.city, address.state,
                                   address.zip);
}

void Open(const Address& address)
{
    // An invalid page and an exception thrown while building it both fall through to the general
    // page.
    try {
        const QUrl page = LookupPage(address);
        if (page.isValid()) {
            WebPages::Open(page);
            return;
        }
    } catch (const std::exception&) {
        // The postal service's own page below.
    }
    WebPages::Open(WebPages::USPSLookupPage());
}

}  // namespace AddressVerification

/*
 * Builds the 1099-K record rules. Rules() starts from the shared recipient rules and hooks in
 * three callbacks. AfterInsert zeroes the transaction count of a new row. Remembered reads back
 * the kinds of transactions and the merchant code after a post. Calculated derives the PSE name
 * and telephone to show, and the months' checksum. The helpers read the client's filer marks and
 * default PSE by column name, and accept a null client.
 */
#include "forms/income/KRecordRules.h"
#include "platform/rtl/Text.h"

#include "foundation/Vexa.h"
#include "framework/entry/ReturnsVerify.h"
#include "platform/db/Table.h"
#include "foundation/MainSettings.h"

namespace KRecordRules {

namespace {

bool ClientFlag(const db::Table* client, const char* column)
{
    // Both a null client and a column that is not found read as false, so a missing mark counts as
    // unset.
    const db::Field* field = client ? client->FindField(S(column)) : nullptr;
    return field && field->AsBoolean();
}

QString ClientText(const db::Table* client, const char* column)
{
    const db::Field* field = client ? client->FindField(S(column)) : nullptr;
    return field ? field->AsString() : QString();
}

// A new return starts with no transaction count; its kinds of transactions
// and its merchant category code come from the last return (afterPost).
entry::Values AfterInsert(const db::Table&, const db::Table*) { return {{S("NumTrx"), 0}}; }

entry::Values Remembered(const db::Table& row, const db::Table*)
{
    return {{S("TypePC"), row.FieldByName(S("TypePC")).AsBoolean()},
            {S("MCC"), row.FieldByName(S("MCC")).AsString()},
            {S("TypeTP"), row.FieldByName(S("TypeTP")).AsBoolean()}};
}

entry::Values Calculated(const db::Table& row, const db::Table* client)
{
    // With no client the filer type is all false and both defaults are empty, so the return's own
    // name and telephone are used. For example, an own name of " Acme " becomes "Acme".
    const FilerType filer = client ? FilerTypeOf(*client) : FilerType{};
    const PseToUse pse = PseOf(filer, ClientText(client, "T99KPSEName"), ClientText(client, "T99KPSEPhone"),
                               row.FieldByName(S("PSEName")).AsString(), row.FieldByName(S("PSEPhone")).AsString());
    // The array is filled in kMonths order; its twelve slots match kMonths' twelve names.
    std::array<Currency, 12> months;
    for (std::size_t i = 0; i < months.size(); ++i)
        months[i] = row.FieldByName(S(kMonths[i])).AsCurrency();
    return {{S("PSENameToUse"), pse.name},
            {S("PSEPhoneToUse"), pse.phone},
            {S("CheckSum"), QVariant::fromValue(MonthsTotal(months))}};
}

}  // namespace

FilerType FilerTypeOf(const db::Table& client)
{
    return {ClientFlag(&client, "T99KPSE"), ClientFlag(&client, "T99KEPF"), ClientFlag(&client, "T99KTPP")};
}

QString FilerSuffix(const FilerType& filer)
{
    QString suffix;
    if (filer.pse)
        suffix = S(" (PSE)");
    if (filer.epf)
        suffix = S(" (EPF)");
    if (filer.tpp)
        suffix = S(" (TPP)");
    return suffix;
}

QString FilerIndicator(const FilerType& filer)
{
    QString indicator;
    if (filer.pse)
        indicator = S("1");
    if (filer.epf || filer.tpp)
        indicator = S("2");
    return indicator;
}

QString PaymentIndicator(bool paymentCard, bool thirdParty)
{
    QString indicator;
    if (paymentCard)
        indicator = S("1");
    if (thirdParty)
        indicator = S("2");
    return indicator;
}

QString FilerRefusal(const db::Table& client)
{
    const FilerType filer = FilerTypeOf(client);
    if (filer.pse || filer.epf || filer.tpp)
        return {};
    return S("You must identify the Filer as either a PSE, EPF, or TPP.\r\n\r\nSee Edit Filer \"") +
           Main::ClientOnLine + S("\" on the 'File' menu");
}

PseToUse PseOf(const FilerType& filer, const QString& defaultName, const QString& defaultPhone,
               const QString& ownName, const QString& ownPhone)
{
    // A PSE filer gets an empty name and telephone, so PSENameToUse and PSEPhoneToUse stay blank
    // for it.
    if (filer.pse)
        return {};
    // Only names are trimmed. A telephone replaces the default when it is non-blank after
    // trimming, but it is stored untrimmed.
    PseToUse pse{defaultName.trimmed(), defaultPhone};
    if (!ownName.trimmed().isEmpty())
        pse.name = ownName.trimmed();
    if (!ownPhone.trimmed().isEmpty())
        pse.phone = ownPhone;
    return pse;
}

QString SettlementEntity(const PseToUse& pse)
{
    QString digits = pse.phone;
    Vexa::DigitsOnly(digits);
    // The blank is added even when the telephone has no digits. A name shorter than 29 characters
    // is not padded, so the telephone's place varies.
    return pse.name.left(29) + QLatin1Char(' ') + digits;
}

Currency MonthsTotal(const std::array<Currency, 12>& months)
{
    Currency total;
    for (Currency month : months)
        total += month;
    return total;
}

bool OutOfBalance(Currency gross, Currency monthsTotal) { return ReturnsVerify::OutOfBalance(gross, monthsTotal); }

const entry::RecordRulesDesc& Rules()
{
    static const entry::RecordRulesDesc rules = [] {
        // The static is built once, on the first call.
        entry::RecordRulesDesc r = entry::RecipientRules();
        r.newTINType = S("EIN");
        r.carryIntoFilledTable = true;
        r.afterInsert = &AfterInsert;
        r.afterPost = &Remembered;
        // The lengths are the widths of the calculated fields: 40 for the name and 15 for the
        // telephone.
        r.calculated = {{"PSENameToUse", db::FieldType::String, 40},
                        {"PSEPhoneToUse", db::FieldType::String, 15},
                        {"CheckSum", db::FieldType::Currency, 0}};
        r.calc = &Calculated;
        return r;
    }();
    return rules;
}

}  // namespace KRecordRules

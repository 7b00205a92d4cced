/*
 * Builds the W-2 record rules: small readers take box 12, the FICA inputs and the employer's state
 * id row from a W-2 row and its client, and Rules() gathers the insert defaults, the box-12 check,
 * the required-field waiver and the calculated columns into one static description. ClientStateId
 * is shared by AfterInsert and Calculated; it looks the client and state up in the Csid table and
 * gives nothing when that table is absent or inactive or the state is blank. Calculated fills each
 * column of the description's calculated list except EDelivers.
 */
#include "forms/wage/W2RecordRules.h"

#include "forms/wage/WageRow.h"
#include "foundation/MainSettings.h"
#include "foundation/QLDMod.h"
#include "foundation/Vexa.h"
#include "framework/entry/fmTxChild.h"
#include "platform/db/Table.h"

namespace W2RecordRules {

namespace {

using WageRow::Flag;
using WageRow::Money;
using WageRow::Text;

QVariant Of(Currency amount) { return QVariant::fromValue(amount); }

// The client may be null: a null client reads as an unset flag or an empty text.
bool FlagOfClient(const db::Table* client, const char* column) { return client && Flag(*client, column); }
QString TextOfClient(const db::Table* client, const char* column) { return client ? Text(*client, column) : QString(); }

}  // namespace

std::optional<StateId> ClientStateId(const QString& clientId, const QString& state)
{
    if (!QLDM || !QLDM->Csid.Active() || state.trimmed().isEmpty())
        return std::nullopt;
    // The state is upper-cased for the lookup, so "ny" and "NY" find the same row.
    const QVariant found = QLDM->Csid.Lookup(QStringLiteral("ClientID;State"), {clientId, state.toUpper()},
                                             QStringLiteral("StateID;StateIndicator"));
    if (found.isNull())
        return std::nullopt;
    const QVariantList values = found.toList();
    // The lookup names two columns and is read as a list of them; a shorter result counts as no
    // row.
    if (values.size() < 2)
        return std::nullopt;
    // StateID is trimmed for the id, and StateIndicator becomes whether the state is taxable for
    // the employer.
    return StateId{values[0].toString().trimmed(), values[1].toBool()};
}

W2Rules::Box12 Box12Of(const db::Table& row)
{
    W2Rules::Box12 box12;
    // Four slots from B12Code1..4 and B12Amt1..4; a row without a code column gives that slot an
    // empty code.
    for (int i = 0; i < 4; ++i)
        box12[size_t(i)] = {row.FindField(QStringLiteral("B12Code%1").arg(i + 1))
                                ? row.FindField(QStringLiteral("B12Code%1").arg(i + 1))->AsString()
                                : QString(),
                            Money(row, QStringLiteral("B12Amt%1").arg(i + 1))};
    return box12;
}

W2Rules::FicaInput FicaInputOf(const db::Table& row, const QString& employerType)
{
    W2Rules::FicaInput in;
    in.wages = Money(row, QStringLiteral("Wages"));
    in.ssTips = Money(row, QStringLiteral("SSTips"));
    in.box12 = Box12Of(row);
    in.nsf = Flag(row, "NSF");
    in.employerType = employerType;
    return in;
}

entry::Values AfterInsert(const db::Table&, const db::Table* client)
{
    entry::Values values = {
        {QStringLiteral("TINType"), QStringLiteral("SSN")},
        {QStringLiteral("ThirdPartySickPay"), FlagOfClient(client, "W3ThirdPartySickPayPayer")},
        {QStringLiteral("Local1Type"), QStringLiteral("D")},
        {QStringLiteral("Local2Type"), QStringLiteral("D")},
    };
    // State 1 starts as the employer's own state where the employer reports wages to it.
    const QString state = TextOfClient(client, "State");
    const std::optional<StateId> id = ClientStateId(TextOfClient(client, "Id"), state);
    // State 1 is left empty when the client has no row for its state or the row is not taxable;
    // e.g. client state "NY" with StateIndicator false gives "".
    values.emplace_back(QStringLiteral("State1"), id && id->taxable ? state : QString());
    return values;
}

std::optional<entry::Refusal> Check(const db::Table& row, const db::Table*)
{
    // A refusal on the field "co12a" with the duplicate box-12 message, returned when any code
    // appears twice among the four slots.
    if (W2Rules::DuplicateBox12Codes(Box12Of(row)))
        return entry::Refusal{QStringLiteral("co12a"), 0, kDuplicateBox12};
    return std::nullopt;
}

// Required fields are waived for the whole W-2 when the client is flagged as a third-party sick
// pay payer; a null client waives nothing.
bool RequiredWaived(const db::Table&, const db::Table* client) { return FlagOfClient(client, "W3ThirdPartySickPayPayer"); }

entry::Values Calculated(const db::Table& row, const db::Table* client)
{
    entry::Values values = {
        {QStringLiteral("EmployeeFullName"),
         W2Rules::EmployeeFullName(Text(row, "FirstName"), Text(row, "MiddleInitial"), Text(row, "LastName"),
                                   Text(row, "Suffix"), Text(row, "PaymentEntity"))},
        {QStringLiteral("TaxpayerID"), Vexa::FormatW2SSN(Text(row, "TINType"), Text(row, "TIN"),
                                                         Flag(row, "ThirdPartySickPay"), Flag(row, "AppliedFor"),
                                                         Main::SuppressDashes)},
        {QStringLiteral("NQPlans"), Of(Money(row, QStringLiteral("Nonqual")) + Money(row, QStringLiteral("NonqualNot457")))},
    };
    if (Flag(row, "Foreign")) {
        // City and foreign state are joined and cut to 27 characters before the postal code is
        // added; e.g. "Toronto" and "Ontario" give "Toronto, Ontario M5V 2T6".
        const QString cityState = (Text(row, "City").trimmed() + QStringLiteral(", ") + Text(row, "ForeignState").trimmed()).left(27);
        values.emplace_back(QStringLiteral("ForeignStatePostalCC"),
                            cityState + QLatin1Char(' ') + Text(row, "ForeignPostalCode").trimmed());
        values.emplace_back(QStringLiteral("ForeignCountry"), CountryName(Text(row, "CountryCode")));
    } else {
        values.emplace_back(QStringLiteral("ForeignStatePostalCC"), QString());
        values.emplace_back(QStringLiteral("ForeignCountry"), QString());
    }
    // The state ids are looked up under the client's Id, or under the row's own Id when no client
    // row is given.
    const QString clientId = client ? Text(*client, "Id") : Text(row, "Id");
    for (int k : {1, 2}) {
        const QString state = Text(row, k == 1 ? "State1" : "State2");
        const std::optional<StateId> id = ClientStateId(clientId, state);
        // A number is built only when the state id row exists; for state "99" the FLI prefix comes
        // before the id.
        const QString number = id ? (state == QLatin1String("99") ? W2Rules::kFliPrefix : QString()) + id->id : QString();
        values.emplace_back(QStringLiteral("PayerState%1Number").arg(k), number);
        values.emplace_back(QStringLiteral("State%1Taxable").arg(k), id && id->taxable);
        values.emplace_back(QStringLiteral("State%1ToPrint").arg(k), W2Rules::StateToPrint(state));
    }
    return values;
}

QString CountryName(const QString& code)
{
    if (QLDM && QLDM->Country.Active() && !code.trimmed().isEmpty()) {
        const QVariant name = QLDM->Country.Lookup(QStringLiteral("Code"), {code}, QStringLiteral("Country"));
        if (!name.isNull())
            return name.toString().toUpper();
    }
    return code;
}

QString EDelivers(int formRow, const QString& formName, const QString& yearTag, const QString& ssn,
                  const QString& email, const db::Table* client)
{
    return TTaxChild::EDeliveryCode(false, false, yearTag, formName, TextOfClient(client, "TIN"),
                                    TextOfClient(client, "Name1"), ssn, email,
                                    QString::fromLatin1(Main::FormTypes[size_t(formRow)].EDelivery));
}

const entry::RecordRulesDesc& Rules()
{
    // Built once, on the first call, and shared by every caller afterwards.
    static const entry::RecordRulesDesc rules = [] {
        entry::RecordRulesDesc r;
        r.identity = entry::Identity::Employee;
        r.lookup = entry::IdentityLookup::Employee;
        r.displayName = QStringLiteral("EmployeeFullName");
        r.afterInsert = &AfterInsert;
        r.check = &Check;
        r.checkPlace = entry::RecordRulesDesc::kBeforeTIN;
        r.requiredWaived = &RequiredWaived;
        using db::FieldType;
        // Types and widths of the calculated columns; the strings that Calculated makes should fit
        // these widths.
        r.calculated = {{"TaxpayerID", FieldType::String, 11},
                        {"EmployeeFullName", FieldType::String, 40},
                        {"NQPlans", FieldType::Currency, 0},
                        {"ForeignStatePostalCC", FieldType::String, 40},
                        {"ForeignCountry", FieldType::String, 35},
                        {"PayerState1Number", FieldType::String, 20},
                        {"PayerState2Number", FieldType::String, 20},
                        {"State1Taxable", FieldType::Boolean, 0},
                        {"State2Taxable", FieldType::Boolean, 0},
                        {"State1ToPrint", FieldType::String, 2},
                        {"State2ToPrint", FieldType::String, 2},
                        {"EDelivers", FieldType::String, 150}};
        r.calc = &Calculated;
        return r;
    }();
    return rules;
}

}  // namespace W2RecordRules

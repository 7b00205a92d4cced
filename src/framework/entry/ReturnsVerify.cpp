/*
 * Verify's checks, written as plain functions over the current rows of the Client and returns
 * tables. ClientLines and ReturnLines produce message lines, ClosingLines summarises missing TINs,
 * and Run drives them. Run feeds every line to a Feedback object and asks it, row by row, whether
 * to go on. Run moves the returns cursor from its first row toward its end and leaves it where it
 * stopped; none of these functions write to either table.
 */
#include "framework/entry/ReturnsVerify.h"

#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Format.h"

namespace ReturnsVerify {

namespace {

// Blank means empty after trimming, so a field of spaces counts as missing.
bool Blank(const db::Table& table, const char* field)
{
    return table.FieldByName(QLatin1String(field)).AsString().trimmed().isEmpty();
}

bool Flag(const db::Table& table, const char* field) { return table.FieldByName(QLatin1String(field)).AsBoolean(); }

// A whole-number column the operator or an import fills; the counter is the database's.
bool IsWholeNumber(db::FieldType type) { return type == db::FieldType::Integer || type == db::FieldType::SmallInt; }

}  // namespace

QStringList ClientLines(const db::Table& client)
{
    const QString id = client.FieldByName(QStringLiteral("Id")).AsString();
    auto line = [&id](const char* text) { return QString::fromLatin1(text).arg(id); };
    const bool foreign = Flag(client, "Foreign");
    const bool corporate = Flag(client, "CorporateApplies");
    const bool corporateForeign = Flag(client, "CorporateForeign");

    QStringList lines;
    // One TIN line covers both an invalid TIN and an empty one.
    if (Vexa::IsInvalidTIN(client.FieldByName(QStringLiteral("TIN")).AsString()) || Blank(client, "TIN"))
        lines << line("Taxpayer ID (TIN) for client \"%1\" is not valid");
    // Each rule's applies flag is computed up front. A foreign client skips the city, state and
    // Zip lines. The corporate lines need CorporateApplies, and the corporate city, state and Zip
    // are skipped for a corporate foreign address. Lines come out in table order.
    const struct {
        const char* field;
        bool applies;
        const char* text;
    } rules[] = {
        {"Name1", true, "Name line 1 for client \"%1\" not specified"},
        {"Street1", true, "Address line 1 for client \"%1\" not specified"},
        {"City", !foreign, "City for client \"%1\" not specified"},
        {"State", !foreign, "State for client \"%1\" not specified"},
        {"Zip", !foreign, "Zip code for client \"%1\" not specified"},
        {"CorporateName1", corporate, "Corporate name line 1 for client \"%1\" not specified"},
        {"CorporateStreet1", corporate, "Corporate address line 1 for client \"%1\" not specified"},
        {"CorporateCity", corporate && !corporateForeign, "Corporate city for client \"%1\" not specified"},
        {"CorporateState", corporate && !corporateForeign, "Corporate state for client \"%1\" not specified"},
        {"CorporateZip", corporate && !corporateForeign, "Corporate Zip code for client \"%1\" not specified"},
    };
    for (const auto& rule : rules)
        if (rule.applies && Blank(client, rule.field))
            lines << line(rule.text);
    return lines;
}

QStringList ReturnLines(const db::Table& returns, bool correctionClient, bool clientCFSP,
                        const std::vector<entry::BoxLimit>& limits, const entry::VerifyDesc& own)
{
    // Every line about this return starts with this prefix, for example "ID # 42: " for Counter
    // 42.
    const QString id = QStringLiteral("ID # %1: ").arg(returns.FieldByName(QStringLiteral("Counter")).AsInteger());
    const bool corrected = Flag(returns, "CorrectedG") || Flag(returns, "CorrectedC");
    const bool foreign = Flag(returns, "Foreign");
    const QString tin = returns.FieldByName(QStringLiteral("TIN")).AsString();

    QStringList lines;
    // At most one of these two fires: either the return or the client claims a correction that the
    // other lacks.
    if (corrected && !correctionClient)
        lines << id + QStringLiteral("Return is marked CORRECTED but client is not a correction client");
    if (!corrected && correctionClient)
        lines << id + QStringLiteral("Client is marked for corrections but return is not");
    if (Vexa::IsInvalidTIN(tin))
        lines << id + QStringLiteral("Taxpayer ID (TIN) \"%1\" is not valid").arg(tin);
    if (tin.trimmed().isEmpty())
        lines << id + QStringLiteral("Taxpayer ID (TIN) not specified");
    const struct {
        const char* field;
        bool applies;
        const char* text;
    } required[] = {
        {"Name1", true, "Name line 1 required"},
        {"Street", true, "Street address line 1 required"},
        {"City", !foreign, "City required"},
        {"State", !foreign, "State required"},
        {"Zip", !foreign, "Zip code required"},
    };
    for (const auto& rule : required)
        if (rule.applies && Blank(returns, rule.field))
            lines << id + QLatin1String(rule.text);
    for (const entry::BoxLimit& limit : limits)
        if (entry::Breaks(returns, limit))
            lines << id + StringTable::Load(limit.message);
    // The core forms' checks, unless the form names its own.
    using Rule = entry::VerifyRule;
    std::vector<Rule> core;
    // A non-empty own.rules replaces the core checks entirely. The Account check joins the core
    // ones only when own.account is set.
    if (own.rules.empty()) {
        if (own.account)
            core.push_back({Rule::Account});
        core.push_back({Rule::CombinedFiling});
        core.push_back({Rule::Negative});
    }
    for (const Rule& rule : own.rules.empty() ? core : own.rules) {
        switch (rule.kind) {
        case Rule::Account:
            if (Blank(returns, "Account"))
                lines << id + QStringLiteral("IRS may require an account number (see the 'Tools' menu)");
            break;
        case Rule::CombinedFiling:
            // A form outside the combined program (its table has no CF/SF column) asks for no code.
            if (clientCFSP && returns.FindField(QStringLiteral("CFSP")) && Blank(returns, "CFSP"))
                lines << id + QStringLiteral("A Combined Federal State Code (CFSP) may be required");
            break;
        case Rule::Negative:
        case Rule::NegativeOrWhole:
            // In the table's field order, whatever order the rule names them in.
            for (int i = 0; i < returns.FieldCount(); ++i) {
                const db::Field& field = returns.Fields(i);
                if (field.Kind() != db::FieldKind::Data)
                    continue;
                // An empty rule.fields means every currency data field is checked. A non-empty
                // list limits the currency check to the fields it names, compared without case.
                if (field.DataType() == db::FieldType::Currency &&
                    (rule.fields.isEmpty() || rule.fields.contains(field.FieldName(), Qt::CaseInsensitive)) &&
                    field.AsCurrency().IsNegative())
                    lines << id + QStringLiteral("Field \"%1\" must not be negative").arg(field.FieldName());
                // Whole numbers are told apart from amounts in their own words.
                if (rule.kind == Rule::NegativeOrWhole && IsWholeNumber(field.DataType()) && field.AsInteger() < 0)
                    lines << id + QStringLiteral("\"%1\" must be nonnegative").arg(field.FieldName());
            }
            break;
        case Rule::DateRequired:
            // The date is the rule's first field. A zero date and a null field both count as
            // missing.
            if (returns.FieldByName(rule.fields.value(0)).AsDate() == rtl::ZeroDate() ||
                returns.FieldByName(rule.fields.value(0)).IsNull())
                lines << id + QStringLiteral("Date is required");
            break;
        case Rule::Balance: {
            Currency parts;
            // fields[0] is the total and the rest are its parts. Example: a total of 100.00 with
            // parts 60.00 and 39.99 differs by 0.01, which is more than the tolerance, so the line
            // is written.
            for (qsizetype i = 1; i < rule.fields.size(); ++i)
                parts += returns.FieldByName(rule.fields[i]).AsCurrency();
            if (!rule.fields.isEmpty() && OutOfBalance(returns.FieldByName(rule.fields[0]).AsCurrency(), parts))
                lines << id + QStringLiteral("Out of balance");
            break;
        }
        case Rule::Description: {
            bool given = false;
            // Any one non-blank field is enough. An empty field list always produces the line.
            for (const QString& field : rule.fields)
                given = given || !returns.FieldByName(field).AsString().trimmed().isEmpty();
            if (!given)
                lines << id + QStringLiteral("A description should be supplied");
            break;
        }
        case Rule::Blank:
            // This fires when the first field is blank and either there is no second field or that
            // amount is non-zero. For example, a blank description with an amount of 0 gives no
            // line.
            if (returns.FieldByName(rule.fields.value(0)).AsString().trimmed().isEmpty() &&
                (rule.fields.size() < 2 || !returns.FieldByName(rule.fields.value(1)).AsCurrency().IsZero()))
                lines << id + rule.text;
            break;
        }
    }
    // The form's extra lines come last, using the same prefix passed in.
    if (own.lines)
        lines << own.lines(returns, id);
    return lines;
}

bool OutOfBalance(Currency total, Currency parts)
{
    // The comparison is strict: a difference of exactly the tolerance still balances.
    return (total - parts).Abs() > kBalanceTolerance;
}

QStringList ClosingLines(int missingTINs, int returns)
{
    if (missingTINs <= 0 || returns <= 0)
        return {};
    QStringList lines{QString()};
    // A fifth or more, counted in whole numbers: the share itself is rounded.
    if (qint64(missingTINs) * 5 >= returns)
        lines << QStringLiteral("Too many TINS are missing!");
    lines << rtl::Format(QStringLiteral("Percentage of TINS missing = %3.2f"), {missingTINs * 100.0 / returns}) +
                 QLatin1Char('%');
    return lines;
}

Outcome Run(const db::Table& client, db::Table& returns, const std::vector<entry::BoxLimit>& limits,
            Feedback& feedback, const entry::VerifyDesc& own)
{
    for (const QString& line : ClientLines(client))
        feedback.AddLogLine(line);
    // These are read once, before the loop, because every return is judged against the same client
    // flags.
    const bool correctionClient = Flag(client, "CorrectedReturns");
    const bool clientCFSP = Flag(client, "CFSP");

    Outcome outcome;
    const int total = int(returns.RecordCount());
    int done = 0;
    for (returns.First(); !returns.Eof(); returns.Next()) {
        // Step is asked before the void check, so done counts void rows too and reaches total on a
        // full run. A stop returns at once, without the closing lines.
        if (!feedback.Step(++done, total)) {
            outcome.cancelled = true;
            return outcome;
        }
        if (Flag(returns, "Void"))
            continue;
        ++outcome.returns;
        if (Blank(returns, "TIN"))
            ++outcome.missingTINs;
        for (const QString& line : ReturnLines(returns, correctionClient, clientCFSP, limits, own))
            feedback.AddLogLine(line);
    }
    for (const QString& line : ClosingLines(outcome.missingTINs, outcome.returns))
        feedback.AddLogLine(line);
    return outcome;
}

}  // namespace ReturnsVerify

/*
 * Computes the 1098's rules for one return row and its client row: the tax-year bounds from the
 * build's year tag, days occupied, cooperative share factors and apportioned cents, the mortgage
 * insurance premium in the first description line, the ownership text and the box 4 lines. The
 * table hooks each return column values or a refusal, and Save and Check act only for a
 * cooperative client, one whose total shares are above zero. Calc and the prints both build their
 * lines through DescriptionLinesOf. Calc stores each line cut to 26 characters, while the prints
 * take the same lines whole. EffectiveSharesTotal walks the whole returns table with the same
 * effective-shares formula.
 */
#include "forms/f1098/T98RecordRules.h"
#include "platform/rtl/Text.h"

#include "foundation/MainSettings.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"

#include <cmath>

namespace T98RecordRules {

namespace {

// The year is the last four characters of Main::kYearTag read as a number. QString::toInt gives 0
// if they are not digits.
int TaxYear() { return QString::fromLatin1(Main::kYearTag).right(4).toInt(); }

// FindField lets a missing column, like a null field, read as 0. Amount and Text look up by
// FieldByName instead.
double Number(const db::Table& table, const char* column)
{
    const db::Field* field = table.FindField(QLatin1String(column));
    return field && !field->IsNull() ? field->AsFloat() : 0.0;
}

// A missing or null date comes back invalid. DaysOccupied, Ownership and Check all treat that as
// no period.
QDate Date(const db::Table& table, const char* column)
{
    const db::Field* field = table.FindField(QLatin1String(column));
    return field && !field->IsNull() ? field->AsDate() : QDate();
}

Currency Amount(const db::Table& table, const char* column)
{
    return table.FieldByName(QLatin1String(column)).AsCurrency();
}

QString Text(const db::Table& table, const char* column) { return table.FieldByName(QLatin1String(column)).AsString(); }

int DaysOf(const db::Table& row)
{
    return DaysOccupied(row.FieldByName(S("Void")).AsBoolean(), Date(row, "OwnedFrom"), Date(row, "OwnedTo"));
}

}  // namespace

QDate TaxYearStart() { return QDate(TaxYear(), 1, 1); }
QDate TaxYearEnd() { return QDate(TaxYear(), 12, 31); }
// QDate::daysTo from 1 January to 31 December is 364 in a common year, so 365 days; a leap year
// gives 366.
int DaysInTaxYear() { return int(TaxYearStart().daysTo(TaxYearEnd())) + 1; }

// Both ends are counted, so 1 January to 31 January is 30 + 1 = 31 days. A `to` before `from`
// gives zero or less, and Check refuses that only for cooperatives.
int DaysOccupied(bool isVoid, const QDate& from, const QDate& to)
{
    if (isVoid || !from.isValid() || !to.isValid())
        return 0;
    return int(from.daysTo(to)) + 1;
}

// Writing !(x > 0) also sends a NaN total to 0. For example, 50 of 1000 shares for 365 days at 100
// percent gives 0.05 × 1 × 1 = 0.05.
long double CoopShareFactor(double shares, double totalShares, int daysOccupied, double percent)
{
    if (!(totalShares > 0))
        return 0;
    return (static_cast<long double>(shares) / totalShares) *
           (static_cast<long double>(daysOccupied) / DaysInTaxYear()) * (static_cast<long double>(percent) / 100);
}

// Under the default rounding mode, factor 0.5 of a 0.25 total is 12.5 cents, which rounds to 12,
// giving 0.12.
Currency Apportioned(long double factor, Currency total)
{
    // The product in cents, rounded to a whole cent with the halves to the even one.
    const long double cents = factor * static_cast<long double>(total.ToDouble()) * 100;
    return Currency::FromCents(static_cast<int64_t>(std::nearbyint(static_cast<double>(cents))));
}

// Unlike CoopShareFactor, this does not divide by the cooperative's total shares. For example, 182
// days of 365, 100 shares and 50 percent give about 24.93.
double EffectiveShares(int daysOccupied, double shares, double percent)
{
    return static_cast<double>(daysOccupied) / DaysInTaxYear() * shares * percent / 100;
}

Currency Mip(const QString& desc1)
{
    const QString line = desc1.trimmed();
    // The prefix test is case-sensitive and needs the space. A parse that fails gives a default
    // Currency.
    if (!line.startsWith(S("MIP ")))
        return {};
    return Currency::Parse(Vexa::NumberFromText(line)).value_or(Currency());
}

// Blank typed lines are dropped and the rest close up. Four empty slots are then appended for the
// at most four computed entries, so `add` always finds one. For example, typed "A", "", "B", ""
// with a tax amount gives "A", "B", the tax line, then three empties.
QStringList DescriptionLines(const DescriptionParts& parts)
{
    QStringList lines;
    for (const QString& typed : parts.typed)
        if (!typed.trimmed().isEmpty())
            lines << typed.trimmed();
    for (int k = 0; k < 4; ++k)
        lines << QString();
    const auto add = [&lines](const QString& line) { lines[lines.indexOf(QString())] = line; };
    const auto money = [](Currency amount) { return rtl::Format(S("%m"), {QVariant::fromValue(amount)}); };
    if (parts.reTax != Currency())
        add(S("R/E TAXES ") + money(parts.reTax));
    if (parts.amortization != Currency())
        add(S("AMORTIZATION ") + money(parts.amortization));
    if (parts.capitalReserve != Currency())
        add(S("CAPITAL FUND ") + money(parts.capitalReserve));
    if (!parts.ownership.isEmpty())
        add(parts.ownership);
    return lines;
}

// A null client, or one whose T98TotalShares is not above zero, is no cooperative.
bool Cooperative(const db::Table* client) { return client && Number(*client, "T98TotalShares") > 0; }

// The last part is FloatToStr of shares × MntPaidPct / 100, so 200 shares at 50 percent give 100.
// The period's order is not checked here.
QString Ownership(const db::Table& row, const db::Table* client)
{
    if (!client || !client->FieldByName(S("T98PrintOwnership")).AsBoolean() || !Cooperative(client))
        return {};
    const double shares = Number(row, "TotalShares");
    const QString apartment = Text(row, "Apartment").trimmed();
    const QDate from = Date(row, "OwnedFrom");
    const QDate to = Date(row, "OwnedTo");
    if (!(shares > 0) || apartment.isEmpty() || !from.isValid() || !to.isValid())
        return {};
    return apartment + QLatin1Char(' ') + from.toString(S("MMddyy")) + QLatin1Char('-') + to.toString(S("MMddyy")) +
           QLatin1Char(' ') + rtl::FloatToStr(shares * Number(row, "MntPaidPct") / 100);
}

QStringList DescriptionLinesOf(const db::Table& row, const db::Table* client)
{
    return DescriptionLines({{Text(row, "Desc1"), Text(row, "Desc2"), Text(row, "Desc3"), Text(row, "Desc4")},
                             Amount(row, "RETax"),
                             Amount(row, "Amortization"),
                             Amount(row, "CapitalReserve"),
                             Ownership(row, client)});
}

// Every new return starts as a whole tax year at 100 percent with no shares, whatever the client.
entry::Values AfterInsert(const db::Table&, const db::Table*)
{
    return {{S("TotalShares"), 0.0},
            {S("OwnedFrom"), TaxYearStart()},
            {S("OwnedTo"), TaxYearEnd()},
            {S("MntPaidPct"), 100.0}};
}

// Only null columns get 0. Values already entered are left as they are.
entry::Values Save(const db::Table& row, const db::Table* client)
{
    // A cooperative's shares or percentage that is no number counts as none.
    if (!Cooperative(client))
        return {};
    entry::Values values;
    for (const char* column : {"TotalShares", "MntPaidPct"})
        if (row.FieldByName(QLatin1String(column)).IsNull())
            values.emplace_back(QLatin1String(column), 0.0);
    return values;
}

// The tests run in this order: period, then shares, then percentage. The first failure is the only
// refusal, and each refusal names its own edit.
std::optional<entry::Refusal> Check(const db::Table& row, const db::Table* client)
{
    if (!Cooperative(client))
        return std::nullopt;
    // A period that cannot be read is no acceptable period either.
    const QDate from = Date(row, "OwnedFrom");
    const QDate to = Date(row, "OwnedTo");
    // A single day (from equal to to) passes. For example, 1 December to 30 November is refused.
    if (!from.isValid() || !to.isValid() || from < TaxYearStart() || to < from || to > TaxYearEnd())
        return entry::Refusal{S("edFrom"), 0, S("Period of occupancy is not acceptable")};
    const double shares = Number(row, "TotalShares");
    // Zero shares, or exactly the client's total, pass. For example, 1200 against a client total
    // of 1000 is refused.
    if (shares < 0 || shares > Number(*client, "T98TotalShares"))
        return entry::Refusal{S("edShares"), 0, S("Total shares is not acceptable")};
    const double percent = Number(row, "MntPaidPct");
    if (percent < 0 || percent > 100)
        return entry::Refusal{S("edMnt"), 0, S("Percentage of maintenance paid is not acceptable")};
    return std::nullopt;
}

entry::Values Remembered(const db::Table& row, const db::Table*)
{
    // Whether it goes into the next return is asked when that return starts.
    return {{S("Street"), Text(row, "Street")}};
}

entry::Values Calc(const db::Table& row, const db::Table* client)
{
    const QStringList lines = DescriptionLinesOf(row, client);
    entry::Values values = {{S("DaysOccupied"), DaysOf(row)},
                            {S("Ownership"), Ownership(row, client)},
                            {S("MIP"), QVariant::fromValue(Mip(Text(row, "Desc1")))}};
    // DescriptionLines always appends four empties, so lines[k] exists for each k below 4.
    for (int k = 0; k < 4; ++k)
        values.emplace_back(S("Description%1").arg(k + 1), lines[k].left(26));
    return values;
}

}  // namespace T98RecordRules

namespace T98RecordRules {

// Void rows are skipped before the formula, so DaysOccupied is passed false. Days come from the
// dates rather than from the stored DaysOccupied column.
double EffectiveSharesTotal(db::Table& returns, bool summary)
{
    const QStringList columns = {S("Void"), S("Summary"), S("OwnedFrom"), S("OwnedTo"), S("TotalShares"),
                                 S("MntPaidPct")};
    double sum = 0;
    // The walk moves the table's own cursor, so each FieldByName call below reads the current row.
    for (db::Table::ForwardWalk walk(returns, columns); !walk.Eof(); walk.Next()) {
        if (returns.FieldByName(S("Void")).AsBoolean() || (summary && !returns.FieldByName(S("Summary")).AsBoolean()))
            continue;
        sum += EffectiveShares(DaysOccupied(false, Date(returns, "OwnedFrom"), Date(returns, "OwnedTo")),
                               Number(returns, "TotalShares"), Number(returns, "MntPaidPct"));
    }
    // The sum is rounded to two places by Vexa::RoundTo.
    return Vexa::RoundTo(2, sum);
}

}  // namespace T98RecordRules

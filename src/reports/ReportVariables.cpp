/*
 * Builds the text and numbers that reports share: header lines from fields of the client table,
 * the recipient's TIN formatted or masked, the sort caption for the table's current index, and
 * money in the reports' format. Totals accumulates one currency sum per listed column plus a TIN
 * hash; a report resets it when a generation starts and adds each return once.
 */
#include "reports/ReportVariables.h"

#include "foundation/StringTable.h"
#include "foundation/Vexa.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"
#include "foundation/MainSettings.h"

#include <algorithm>

namespace ReportVariables {

namespace {

QString ClientText(const db::Table& client, const char* column)
{
    return client.FieldByName(QLatin1String(column)).AsString();
}

}  // namespace

QString TitleLine(const QString& title, const db::Table& client)
{
    // "1099-MISC Control Report" with TaxYear "2014" gives "1099-MISC Control Report (2014)".
    return title + " (" + ClientText(client, "TaxYear") + ")";
}

QString ClientNameLine(const db::Table& client)
{
    // Only the name is trimmed; the Id is appended as stored.
    return ClientText(client, "Name1").trimmed() + " (" + ClientText(client, "Id") + ")";
}

QString ClientTINLine(const QString& caption, const db::Table& client)
{
    return caption +
           Vexa::FormatTIN(ClientText(client, "TINType"), ClientText(client, "TIN"), Main::SuppressDashes).trimmed();
}

// The first entry whose index matches the table's current index decides; its literal text, when
// present, is used instead of the numbered string.
bool SortLineOf(const db::Table& returns, std::span<const SortLine> lines, QString& value)
{
    for (const SortLine& line : lines)
        if (returns.IndexName() == QLatin1String(line.index)) {
            value = line.text ? QString::fromLatin1(line.text) : StringTable::Load(line.string);
            return true;
        }
    return false;
}

QString RecipientTIN(const db::Table& returns, bool masked)
{
    const QString type = returns.FieldByName(QStringLiteral("TINType")).AsString();
    const QString tin = returns.FieldByName(QStringLiteral("TIN")).AsString();
    return masked ? Vexa::FormatTINMasked(type, tin, Main::SuppressDashes)
                  : Vexa::FormatTIN(type, tin, Main::SuppressDashes);
}

// Only a string that is wholly an integer counts: "123456789" adds 123456789, while "123-45-6789"
// adds 0.
qint64 TINValue(const QString& tin)
{
    bool whole = false;
    const qint64 value = tin.toLongLong(&whole);
    return whole ? value : 0;
}

QString MoneyText(const db::Field& field)
{
    // A null field prints nothing, which is different from a stored zero, which goes through the
    // currency format.
    if (field.IsNull())
        return {};
    QString text = TotalText(field.AsCurrency());
    Vexa::DollarToBlank(text);
    return text;
}

QString TotalText(const Currency& total) { return rtl::Format(QStringLiteral("%m"), {QVariant::fromValue(total)}); }

void Totals::Reset()
{
    std::fill(sums_.begin(), sums_.end(), Currency());
    hash_ = 0;
}

void Totals::Add(const db::Table& returns)
{
    // A void return adds neither to the box sums nor to the hash.
    if (returns.FieldByName(QStringLiteral("Void")).AsBoolean())
        return;
    for (qsizetype i = 0; i < columns_.size(); ++i) {
        const db::Field& box = returns.FieldByName(columns_[i]);
        // sums_ was sized to columns_ in the constructor, so index i is always in range; null
        // boxes add nothing.
        if (!box.IsNull())
            sums_[size_t(i)] += box.AsCurrency();
    }
    hash_ += TINValue(returns.FieldByName(tinColumn_).AsString());
}

Currency Totals::Sum(const QString& column) const
{
    // A duplicated column name resolves to its first position; an unknown one gives a zero
    // Currency.
    const qsizetype i = columns_.indexOf(column);
    return i < 0 ? Currency() : sums_[size_t(i)];
}

}  // namespace ReportVariables

/*
 * Turns a W-2G row into the values the entry framework asks of it: the calculated wager
 * description, the account number saved from box 11, and the wager type a new return remembers.
 * One static table of nine wager types feeds the list items, the code list and the description.
 * Because all three come from that table, they always agree on order and on code.
 */
#include "forms/w2g/W2GRecordRules.h"

#include "framework/entry/EntryFrame.h"
#include "platform/db/Table.h"
#include "platform/rtl/Format.h"

namespace W2GRecordRules {

namespace {

// A column the row lacks reads as an empty string instead of failing, so each rule below works on
// a row of any shape.
QString Text(const db::Table& row, const char* column)
{
    const db::Field* field = row.FindField(QLatin1String(column));
    return field ? field->AsString() : QString();
}

}  // namespace

const std::array<WagerType, 9>& WagerTypes()
{
    // The code of each entry is its 1-based position, which WagerDescription relies on when it
    // turns a code into an index.
    static constexpr std::array<WagerType, 9> types = {{
        {"1", "Horses"},
        {"2", "Dogs"},
        {"3", "Jai-alai"},
        {"4", "Lottery"},
        {"5", "Keno"},
        {"6", "Bingo"},
        {"7", "Slots"},
        {"8", "Poker"},
        {"9", "Other"},
    }};
    return types;
}

QStringList WagerItems()
{
    QStringList items;
    for (const WagerType& type : WagerTypes())
        items << QLatin1String(type.text) + QLatin1Char('\t') + QLatin1String(type.code);
    return items;
}

// Codes are read back out of the built items ("Horses\t1" gives "1"), so they can never drift from
// the list the operator sees.
QStringList WagerCodes()
{
    QStringList codes;
    for (const QString& item : WagerItems())
        codes << entry::ItemCode(item);
    return codes;
}

QString WagerDescription(const QString& type, Currency wager)
{
    if (type.trimmed().isEmpty())
        return {};
    bool number = false;
    const int code = type.trimmed().toInt(&number);
    // A code is taken as a 1-based position: "7" gives index 6 (Slots), while "x" or "0" give
    // index 0 (Horses). "10" gives 9, which the next check turns into an empty description.
    const int position = number && code >= 1 ? code - 1 : 0;
    if (position >= int(WagerTypes().size()))
        return {};
    QString amount;
    // Only a positive wager is shown. The formatted money loses its first character, so 1200 gives
    // "Slots 1,200.00".
    if (wager > Currency())
        amount = rtl::Format(QStringLiteral("%m"), {QVariant::fromValue(wager)}).remove(0, 1);
    return QLatin1String(WagerTypes()[size_t(position)].text) + QLatin1Char(' ') + amount;
}

entry::Values Calculated(const db::Table& row, const db::Table*)
{
    // A missing Box3Amount counts as a zero wager. The 15-character cut can drop the cents:
    // Jai-alai with 12,345.67 is 18 characters and keeps "Jai-alai 12,345".
    const db::Field* wager = row.FindField(QStringLiteral("Box3Amount"));
    // The column holds 15 characters.
    return {{QStringLiteral("WagerDescription"),
             WagerDescription(Text(row, "Box3Type"), wager ? wager->AsCurrency() : Currency()).left(15)}};
}

entry::Values Save(const db::Table& row, const db::Table*)
{
    return {{QStringLiteral("Account"), Text(row, "Box11")}};
}

entry::Values Remembered(const db::Table& row, const db::Table*)
{
    return {{QStringLiteral("Box3Type"), Text(row, "Box3Type")}};
}

}  // namespace W2GRecordRules

#include "efile/WageRecord.h"

#include <algorithm>

namespace WageRecord {

namespace {

// How many characters of a field from column of width fit the record.
int Room(int positions, int column, int width)
{
    if (column < 1 || column > positions || width <= 0)
        return 0;
    return std::min(width, positions - column + 1);
}

}  // namespace

void PutText(QString& record, int positions, int column, const QString& text, int width)
{
    const int room = Room(positions, column, width);
    if (room == 0)
        return;
    // Upper-casing can make a letter longer ("ß" becomes "SS"): cut afterwards.
    const QString upper = text.toUpper();
    const int n = std::min<int>(room, int(upper.size()));
    if (record.size() < column - 1 + n)
        record.resize(column - 1 + n, QLatin1Char(' '));
    record.replace(column - 1, n, upper.constData(), n);
}

bool PutCents(QString& record, int positions, int column, int width, Currency amount)
{
    const bool negative = amount.IsNegative();
    const QString digits = QString::number(amount.Abs().TruncatedCents());
    const int room = negative ? width - 1 : width;
    if (digits.size() > room)
        return false;
    QString field = QString(room - digits.size(), QLatin1Char('0')) + digits;
    if (negative)
        field.prepend(QLatin1Char('-'));
    PutText(record, positions, column, field, width);
    return true;
}

void PutCount(QString& record, int positions, int column, int width, qint64 number)
{
    QString digits = QString::number(number);
    if (digits.size() > width)
        digits = digits.right(width);
    PutText(record, positions, column, QString(width - digits.size(), QLatin1Char('0')) + digits, width);
}

void PutBlanks(QString& record, int positions, int from, int to)
{
    to = std::min(to, positions);
    if (from < 1 || to < from)
        return;
    if (record.size() < to)
        record.resize(to, QLatin1Char(' '));
    record.replace(from - 1, to - from + 1, QString(to - from + 1, QLatin1Char(' ')));
}

}  // namespace WageRecord

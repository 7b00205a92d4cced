/*
 * Places fields into a QString record at 1-based columns. Room clips each field to both its width
 * and the record's positions, and the record is grown with blanks when a field reaches past its
 * current end; it is never shortened. PutText upper-cases text in place when it is plain ASCII, or
 * converts it first. PutCents and PutCount use the in-place FilingText writers when the whole
 * field fits, and otherwise go through a fallback that keeps the part that fits. The two Raise
 * helpers build error messages that name either the employer's total or the employee's amount.
 */
#include "efile/WageRecord.h"

#include "efile/FilingText.h"
#include "foundation/Vexa.h"

#include <QVarLengthArray>
#include <algorithm>

namespace WageRecord {

namespace {

// How many characters of a field from column of width fit the record.
int Room(int positions, int column, int width)
{
    // For example, positions 512, column 500 and width 20 give 13; a column of 0 or past 512 gives
    // 0.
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
    // Only the characters that will be kept are tested and copied.
    const int n = std::min<int>(room, int(text.size()));
    if (record.size() < column - 1 + n)
        record.resize(column - 1 + n, QLatin1Char(' '));
    // Printable ASCII, nearly every text of a wage file, is upper-cased as it
    // is placed: a file of a hundred thousand employees places millions of fields.
    const QChar* in = text.constData();
    if (FilingText::IsPlain(in, n)) {
        QChar* out = record.data() + (column - 1);
        for (int i = 0; i < n; ++i) {
            const char16_t ch = in[i].unicode();
            out[i] = QChar(ch >= u'a' && ch <= u'z' ? char16_t(ch - (u'a' - u'A')) : ch);
        }
        return;
    }
    // Anything else is made plain ASCII first, which can make a letter
    // longer ("Æ" becomes "AE"): cut afterwards.
    const QString upper = FilingText::Plain(text).toUpper();
    const int m = std::min<int>(room, int(upper.size()));
    if (record.size() < column - 1 + m)
        record.resize(column - 1 + m, QLatin1Char(' '));
    record.replace(column - 1, m, upper.constData(), m);
}

bool PutCents(QString& record, int positions, int column, int width, Currency amount)
{
    const int n = Room(positions, column, width);
    // The fast path writes straight into the record and returns FilingText::PutCents' answer.
    if (n == width && record.size() >= column - 1 + n)
        return FilingText::PutCents(record.data() + (column - 1), width, amount);
    // A field that runs past the record keeps the part that fits.
    QVarLengthArray<QChar, 32> field(std::max(width, 1));
    if (!FilingText::PutCents(field.data(), width, amount))
        return false;
    // Nothing fits, yet the amount itself was valid, so the result is true.
    if (n == 0)
        return true;
    if (record.size() < column - 1 + n)
        record.resize(column - 1 + n, QLatin1Char(' '));
    std::copy(field.constData(), field.constData() + n, record.data() + (column - 1));
    return true;
}

void PutCount(QString& record, int positions, int column, int width, qint64 number)
{
    const int n = Room(positions, column, width);
    if (number >= 0 && n == width && record.size() >= column - 1 + n) {
        FilingText::PutCount(record.data() + (column - 1), width, quint64(number));
        return;
    }
    // Fallback path: 1234567 in width 5 becomes "34567", and 42 in width 5 becomes "00042".
    QString digits = QString::number(number);
    if (digits.size() > width)
        digits = digits.right(width);
    PutText(record, positions, column, QString(width - digits.size(), QLatin1Char('0')) + digits, width);
}

void PutBlanks(QString& record, int positions, int from, int to)
{
    // The end is clamped to the record: 510 to 520 with 512 positions blanks 510 to 512.
    to = std::min(to, positions);
    if (from < 1 || to < from)
        return;
    if (record.size() < to)
        record.resize(to, QLatin1Char(' '));
    std::fill(record.data() + (from - 1), record.data() + to, QLatin1Char(' '));
}

void RaiseTooWide(const AmountOwner& owner, Currency amount, int width)
{
    // A negative amount needs one position for its minus sign, so the message reports one digit
    // fewer.
    const int digits = amount.IsNegative() ? width - 1 : width;
    if (owner.total)
        Vexa::RaiseFmtError(QStringLiteral("The total %s of %s (EIN %s) does not fit its field of %d digits"),
                            {amount.ToText2(), owner.employerName, owner.employerEIN, digits});
    Vexa::RaiseFmtError(QStringLiteral("The amount %s of %s (SSN %s) does not fit its field of %d digits"),
                        {amount.ToText2(), owner.employeeName, owner.employeeSSN, digits});
}

void RaiseNegative(const AmountOwner& owner, Currency amount, const QString& where)
{
    if (owner.total)
        Vexa::RaiseFmtError(QStringLiteral("The total %s of %s (EIN %s) in %s is negative: the SSA takes no "
                                           "negative amounts"),
                            {amount.ToText2(), owner.employerName, owner.employerEIN, where});
    Vexa::RaiseFmtError(QStringLiteral("The amount %s of %s (SSN %s) in %s is negative: the SSA takes no "
                                       "negative amounts"),
                        {amount.ToText2(), owner.employeeName, owner.employeeSSN, where});
}

}  // namespace WageRecord

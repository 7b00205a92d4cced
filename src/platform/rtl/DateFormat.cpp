#include "platform/rtl/DateFormat.h"

#include "platform/rtl/Exception.h"
#include "platform/sys/Services.h"

#include <cmath>

namespace rtl {
namespace {

const char* const kShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kLongMonths[] = {"January", "February", "March", "April", "May", "June",
                                   "July", "August", "September", "October", "November", "December"};
// Sunday first, as the runtime counts them.
const char* const kShortDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
const char* const kLongDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

const QString kShortDateFormat = QStringLiteral("mm/dd/yyyy");
constexpr QChar kDateSeparator = QLatin1Char('/');
constexpr QChar kTimeSeparator = QLatin1Char(':');
constexpr int kTwoDigitYearCenturyWindow = 50;
constexpr qint64 kMsPerDay = 86400000;

QString Number(int value, int digits) { return QString::number(value).rightJustified(digits, QLatin1Char('0')); }

bool IsQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Length of the am/pm marker at i ("am/pm", "a/p", "ampm", any case), or 0.
int AmPmLength(const QString& f, int i)
{
    if (f.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0)
        return 5;
    if (f.mid(i, 3).compare(QLatin1String("a/p"), Qt::CaseInsensitive) == 0)
        return 3;
    if (f.mid(i, 4).compare(QLatin1String("ampm"), Qt::CaseInsensitive) == 0)
        return 4;
    return 0;
}

// Whether an am/pm marker follows position i (outside quoted text).
bool TwelveHourFrom(const QString& f, int i)
{
    for (; i < f.size(); ++i) {
        const QChar c = f[i];
        if (IsQuote(c)) {
            const int close = f.indexOf(c, i + 1);
            if (close < 0)
                return false;
            i = close;
        } else if ((c == QLatin1Char('a') || c == QLatin1Char('A')) && AmPmLength(f, i) > 0) {
            return true;
        }
    }
    return false;
}

// The runtime's scanner: blanks, then up to four digits.
bool ScanNumber(const QString& s, int& pos, int& number, int& length)
{
    while (pos < s.size() && s[pos] == QLatin1Char(' '))
        ++pos;
    int i = pos;
    int n = 0;
    while (i < s.size() && s[i].unicode() >= '0' && s[i].unicode() <= '9' && n < 1000) {
        n = n * 10 + (s[i].unicode() - '0');
        ++i;
    }
    if (i == pos)
        return false;
    length = i - pos;
    number = n;
    pos = i;
    return true;
}

bool ScanChar(const QString& s, int& pos, QChar ch)
{
    while (pos < s.size() && s[pos] == QLatin1Char(' '))
        ++pos;
    if (pos < s.size() && s[pos] == ch) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

QDate ZeroDate() { return QDate(1899, 12, 30); }

QString DateToStr(const QDate& date)
{
    if (!date.isValid())
        return QString();
    return FormatDateTime(kShortDateFormat, date);
}

QString DateToStrNonZero(const QDate& date)
{
    return date == ZeroDate() ? QString() : DateToStr(date);
}

bool TryStrToDate(const QString& text, QDate& date)
{
    int pos = 0;
    int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
    if (!ScanNumber(text, pos, n1, l1) || !ScanChar(text, pos, kDateSeparator) || !ScanNumber(text, pos, n2, l2))
        return false;
    int year = 0;
    if (ScanChar(text, pos, kDateSeparator)) {
        if (!ScanNumber(text, pos, n3, l3))
            return false;
        year = n3;
        if (l3 <= 2) {
            const int windowStart = sys::Today().year() - kTwoDigitYearCenturyWindow;
            year += windowStart / 100 * 100;
            if (year < windowStart)
                year += 100;
        }
    } else {
        year = sys::Today().year();
    }
    while (pos < text.size() && text[pos] == QLatin1Char(' '))
        ++pos;
    if (pos < text.size())
        return false;
    const QDate d(year, n1, n2);
    if (year < 1 || !d.isValid())
        return false;
    date = d;
    return true;
}

QDate StrToDate(const QString& text)
{
    QDate d;
    if (!TryStrToDate(text, d))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

QString FormatDateTime(const QString& f, const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QDate date = value.date();
    const QTime time = value.time();
    QString out;
    QChar lastToken;
    int i = 0;
    while (i < f.size()) {
        const QChar c = f[i];
        if (IsQuote(c)) {
            const int close = f.indexOf(c, i + 1);
            const int end = close < 0 ? f.size() : close;
            out += f.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (!c.isLetter() || c.unicode() >= 128) {
            if (c == QLatin1Char('/'))
                out += kDateSeparator;
            else if (c == QLatin1Char(':'))
                out += kTimeSeparator;
            else
                out += c;
            ++i;
            continue;
        }
        QChar token = c.toUpper();
        if (token == QLatin1Char('A')) {
            lastToken = token;
            const int len = AmPmLength(f, i);
            const bool pm = time.hour() >= 12;
            if (len == 5)
                out += pm ? f.mid(i + 3, 2) : f.mid(i, 2);
            else if (len == 3)
                out += pm ? f[i + 2] : f[i];
            else if (len == 4)
                out += pm ? QStringLiteral("PM") : QStringLiteral("AM");
            else
                out += c;
            i += len > 0 ? len : 1;
            continue;
        }
        int count = 1;
        while (i + count < f.size() && f[i + count] == c)
            ++count;
        if (token == QLatin1Char('M') && lastToken == QLatin1Char('H'))
            token = QLatin1Char('N');
        lastToken = token;
        switch (token.unicode()) {
        case 'Y':
            out += count <= 2 ? Number(date.year() % 100, 2) : Number(date.year(), 4);
            break;
        case 'M':
            if (count <= 2)
                out += Number(date.month(), count);
            else
                out += QLatin1String(count == 3 ? kShortMonths[date.month() - 1] : kLongMonths[date.month() - 1]);
            break;
        case 'D':
            if (count <= 2)
                out += Number(date.day(), count);
            else
                out += QLatin1String(count == 3 ? kShortDays[date.dayOfWeek() % 7] : kLongDays[date.dayOfWeek() % 7]);
            break;
        case 'H': {
            int hour = time.hour();
            if (TwelveHourFrom(f, i + count)) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += Number(hour, std::min(count, 2));
            break;
        }
        case 'N':
            out += Number(time.minute(), std::min(count, 2));
            break;
        case 'S':
            out += Number(time.second(), std::min(count, 2));
            break;
        default:
            out += f.mid(i, count);
            break;
        }
        i += count;
    }
    return out;
}

QString FormatDateTime(const QString& format, const QDate& value)
{
    if (!value.isValid())
        return QString();
    return FormatDateTime(format, QDateTime(value, QTime(0, 0)));
}

double DateToDouble(const QDate& value)
{
    if (!value.isValid())
        return 0;
    return static_cast<double>(ZeroDate().daysTo(value));
}

double DateTimeToDouble(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    const double days = DateToDouble(value.date());
    const double fraction = static_cast<double>(value.time().msecsSinceStartOfDay()) / kMsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime DoubleToDateTime(double value)
{
    if (!std::isfinite(value))
        return QDateTime();
    double whole = std::trunc(value);
    qint64 ms = std::llround(std::fabs(value - whole) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        whole += 1;
    }
    return QDateTime(ZeroDate().addDays(static_cast<qint64>(whole)), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

}  // namespace rtl

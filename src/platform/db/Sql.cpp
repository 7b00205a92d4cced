#include "platform/db/Sql.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Exception.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace db {

namespace {

struct TypeInfo {
    FieldType type;
    const char* declared;  // the affinity follows from the name: TEXT in the text types
    const char* name;
};

constexpr TypeInfo kTypes[] = {
    {FieldType::String, "TEXT", "String"},
    {FieldType::Boolean, "BOOLEAN", "Boolean"},
    {FieldType::Currency, "CURRENCY", "Currency"},
    {FieldType::Float, "FLOAT", "Float"},
    {FieldType::Integer, "INTEGER", "Integer"},
    {FieldType::SmallInt, "SMALLINT", "SmallInt"},
    {FieldType::Date, "DATE", "Date"},
    {FieldType::DateTime, "DATETIME", "DateTime"},
    {FieldType::AutoInc, "AUTOINC", "AutoInc"},
    {FieldType::Memo, "MEMOTEXT", "Memo"},
    {FieldType::Blob, "BLOB", "Blob"},
};

const TypeInfo& InfoOf(FieldType type)
{
    for (const TypeInfo& info : kTypes)
        if (info.type == type)
            return info;
    return kTypes[0];
}

// The texts the layer writes ("yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss[.zzz]") are
// read by hand: a scan reads several dates per row and Qt's pattern parser
// costs microseconds each.
inline int CharCode(char c) { return static_cast<unsigned char>(c); }
inline int CharCode(QChar c) { return c.unicode(); }

// Days of a month of the proleptic Gregorian calendar.
inline int DaysInMonth(int year, int month)
{
    if (month == 2)
        return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
    return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

// The Julian day of a valid date of a year after 0: the engine makes the
// date from it without the checks and conversions of its own constructor,
// which cost more than the rest of the read.
inline qint64 JulianDay(int year, int month, int day)
{
    const int a = month < 3 ? 1 : 0;
    const qint64 y = qint64(year) + 4800 - a;
    const int m = month + 12 * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

// The date and time of the parts read, when they make one.
inline bool MakeDateTime(int year, int mo, int d, int h, int mi, int sec, int ms, QDate& date, QTime& time)
{
    if (year < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(year, mo) || h > 23 || mi > 59 || sec > 59)
        return false;
    date = QDate::fromJulianDay(JulianDay(year, mo, d));
    time = QTime::fromMSecsSinceStartOfDay(((h * 60 + mi) * 60 + sec) * 1000 + ms);
    return true;
}

template <typename Char>
bool ParseFixed(const Char* s, qsizetype n, QDate& date, QTime& time)
{
    if (n != 10 && n != 19 && n != 23)
        return false;
    // A digit's value, or more than 9 for any other character.
    auto digit = [s](qsizetype at) { return unsigned(CharCode(s[at])) - unsigned('0'); };
    auto two = [&](qsizetype at, int& v) {
        const unsigned hi = digit(at), lo = digit(at + 1);
        v = int(hi * 10 + lo);
        return hi <= 9 && lo <= 9;
    };
    int century, year, mo, d, h = 0, mi = 0, sec = 0, ms = 0;
    if (s[4] != '-' || s[7] != '-' || !two(0, century) || !two(2, year) || !two(5, mo) || !two(8, d))
        return false;
    year += century * 100;
    if (n > 10) {
        if ((s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':' || !two(11, h) || !two(14, mi) ||
            !two(17, sec))
            return false;
        if (n == 23) {
            const unsigned m0 = digit(20), m1 = digit(21), m2 = digit(22);
            if (s[19] != '.' || m0 > 9 || m1 > 9 || m2 > 9)
                return false;
            ms = int((m0 * 10 + m1) * 10 + m2);
        }
    }
    return MakeDateTime(year, mo, d, h, mi, sec, ms, date, time);
}

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
// The same for the stored bytes, which a scan reads several times a row:
// "YYYY-MM-" and "HH:MM:SS" are each checked and read as one word (the first
// character in the lowest byte). A byte is a digit when its high half is 3
// and adding 6 leaves it so; a digit's low half is its value, and ten times
// each byte plus the next gives the two-digit numbers in every other byte.
bool ParseFixed(const char* s, qsizetype n, QDate& date, QTime& time)
{
    if (n != 10 && n != 19 && n != 23)
        return false;
    constexpr quint64 kHigh = 0xF0F0F0F0F0F0F0F0ULL, kThrees = 0x3030303030303030ULL, kSixes = 0x0606060606060606ULL;
    // The digits of a word under `digits` and the separators under `marks`.
    const auto read = [&](const char* at, quint64 digits, quint64 marks, quint64 marksWanted, quint64& pairs) {
        quint64 w;
        std::memcpy(&w, at, 8);
        // The separators first: a byte that passes both tests cannot carry into the next one.
        if ((w & marks) != marksWanted || (w & kHigh & digits) != (kThrees & digits) ||
            ((w + kSixes) & kHigh & digits) != (kThrees & digits))
            return false;
        const quint64 values = w & digits & 0x0F0F0F0F0F0F0F0FULL;
        pairs = values * 10 + (values >> 8);
        return true;
    };
    // Digits at bytes 0-3, 5 and 6, dashes at 4 and 7.
    quint64 ymd = 0;
    if (!read(s, 0x00FFFF00FFFFFFFFULL, 0xFF0000FF00000000ULL, 0x2D00002D00000000ULL, ymd))
        return false;
    const unsigned d0 = unsigned(s[8]) - unsigned('0'), d1 = unsigned(s[9]) - unsigned('0');
    if (d0 > 9 || d1 > 9)
        return false;
    const int year = int(ymd & 0xFF) * 100 + int((ymd >> 16) & 0xFF);
    const int mo = int((ymd >> 40) & 0xFF);
    const int d = int(d0 * 10 + d1);
    int h = 0, mi = 0, sec = 0, ms = 0;
    if (n > 10) {
        // Digits at bytes 0, 1, 3, 4, 6 and 7, colons at 2 and 5.
        quint64 hms = 0;
        if ((s[10] != ' ' && s[10] != 'T') ||
            !read(s + 11, 0xFFFF00FFFF00FFFFULL, 0x0000FF0000FF0000ULL, 0x00003A00003A0000ULL, hms))
            return false;
        h = int(hms & 0xFF);
        mi = int((hms >> 24) & 0xFF);
        sec = int((hms >> 48) & 0xFF);
        if (n == 23) {
            const unsigned m0 = unsigned(s[20]) - unsigned('0'), m1 = unsigned(s[21]) - unsigned('0'),
                           m2 = unsigned(s[22]) - unsigned('0');
            if (s[19] != '.' || m0 > 9 || m1 > 9 || m2 > 9)
                return false;
            ms = int((m0 * 10 + m1) * 10 + m2);
        }
    }
    return MakeDateTime(year, mo, d, h, mi, sec, ms, date, time);
}
#endif

QDateTime ParseSqlDateTime(const QString& text)
{
    QDate date;
    QTime time;
    if (ParseFixed(text.constData(), text.size(), date, time))
        return QDateTime(date, time);
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

QVariant ReadSqlDate(const char* text, int size, FieldType type)
{
    QDate date;
    QTime time;
    if (ParseFixed(text, size, date, time)) {
        if (type == FieldType::Date)
            return QVariant(date);
        // A local date and time is made through the C library's mktime, far
        // dearer than the parse; the rows of a run mostly carry the stamp of
        // the one before (the audit times of an import), so the last is kept.
        thread_local QDate lastDate;
        thread_local QTime lastTime;
        thread_local QDateTime last;
        if (date != lastDate || time != lastTime || !last.isValid()) {
            last = QDateTime(date, time);
            lastDate = date;
            lastTime = time;
        }
        return QVariant(last);
    }
    const QDateTime dt = ParseSqlDateTime(QString::fromLatin1(text, size));
    if (!dt.isValid())
        return {};
    return type == FieldType::Date ? QVariant(dt.date()) : QVariant(dt);
}

// Amounts travel as Currency in QVariant; other code may still ask such a
// value for its text or number.
const bool kCurrencyConverters = [] {
    QMetaType::registerConverter<Currency, QString>(&Currency::ToPlainText);
    QMetaType::registerConverter<Currency, double>(&Currency::ToDouble);
    return true;
}();

}  // namespace

QVariant DateFromSql(const char* text, int size, FieldType type) { return ReadSqlDate(text, size, type); }

bool ParseSqlDate(const char* text, qsizetype size, QDate& date, QTime& time)
{
    return text && ParseFixed(text, size, date, time);
}

void Utf8ToText(QByteArrayView utf8, QString& into)
{
    // ASCII, nearly every text, is one unit per byte, widened here eight or
    // sixteen bytes at a time; anything else goes to the general decoder.
    const qsizetype n = utf8.size();
    const char* in = utf8.data();
    if (into.size() != n)
        into.resize(n);
    if (n == 0)
        return;
    char16_t* out = reinterpret_cast<char16_t*>(into.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        if (_mm_movemask_epi8(bytes) != 0) {
            into = QString::fromUtf8(utf8);
            return;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
    }
    // What is left, eight bytes at a time, the last eight overlapping what
    // was widened already.
    auto eight = [&](qsizetype at) {
        const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in + at));
        if ((_mm_movemask_epi8(bytes) & 0xff) != 0)
            return false;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), _mm_unpacklo_epi8(bytes, zero));
        return true;
    };
    if (n >= 8) {
        if (i + 8 <= n) {
            if (!eight(i)) {
                into = QString::fromUtf8(utf8);
                return;
            }
            i += 8;
        }
        if (i < n && !eight(n - 8))
            into = QString::fromUtf8(utf8);
        return;
    }
#endif
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(in[i]);
        if (c >= 0x80) {
            into = QString::fromUtf8(utf8);
            return;
        }
        out[i] = c;
    }
}

QString Quote(const QString& identifier)
{
    QString out = identifier;
    out.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString DeclaredType(FieldType type, int size)
{
    const QString base = QString::fromLatin1(InfoOf(type).declared);
    return size > 0 ? base + QLatin1Char('(') + QString::number(size) + QLatin1Char(')') : base;
}

bool ParseDeclaredType(const QString& declared, FieldType& type, int& size)
{
    static const QRegularExpression re(QStringLiteral("^([A-Z]+)(?:\\((\\d+)\\))?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(declared.trimmed());
    if (!m.hasMatch())
        return false;
    for (const TypeInfo& info : kTypes) {
        if (m.captured(1).compare(QLatin1String(info.declared), Qt::CaseInsensitive) == 0) {
            type = info.type;
            size = m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
            return true;
        }
    }
    return false;
}

QString TypeName(FieldType type) { return QString::fromLatin1(InfoOf(type).name); }

QString DateToSql(const QDate& date)
{
    if (!date.isValid())
        return {};
    char buf[16];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.year(), date.month(), date.day());
    return QString::fromLatin1(buf, n);
}

QString DateTimeToSql(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QDate d = dateTime.date();
    const QTime t = dateTime.time();
    char buf[32];
    const int n = t.msec() ? std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(),
                                           d.day(), t.hour(), t.minute(), t.second(), t.msec())
                           : std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(),
                                           d.day(), t.hour(), t.minute(), t.second());
    return QString::fromLatin1(buf, n);
}

QVariant NewRowValue(FieldType type)
{
    if (IsTextType(type))
        return QString(QLatin1String(""));
    if (type == FieldType::Boolean)
        return false;
    return {};
}

QString CutText(const QString& text, qsizetype size)
{
    qsizetype keep = std::clamp(size, qsizetype(0), text.size());
    // A cut made before (an edit's own length limit, say) can leave half a pair at the end too.
    if (keep > 0 && text[keep - 1].isHighSurrogate())
        --keep;
    return keep == text.size() ? text : text.left(keep);
}

QVariant Canonical(FieldType type, const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        return value.toString();
    case FieldType::Boolean:
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1");
        }
        return value.toBool();
    case FieldType::Currency:
        // Numbers and numeric texts are dollars.
        if (value.metaType() == QMetaType::fromType<Currency>())
            return value;
        if (value.typeId() == QMetaType::QString) {
            const auto c = Currency::Parse(value.toString().trimmed());
            if (!c)
                throw rtl::EConvertError(QStringLiteral("'%1' is not a valid currency value").arg(value.toString()));
            return QVariant::fromValue(*c);
        }
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
            return QVariant::fromValue(Currency::FromDouble(value.toDouble()));
        return QVariant::fromValue(Currency::FromDollars(value.toLongLong()));
    case FieldType::Float:
        return value.toDouble();
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc: {
        bool ok = false;
        const qlonglong n = value.typeId() == QMetaType::Double ? qlonglong(value.toDouble()) : value.toLongLong(&ok);
        if (value.typeId() == QMetaType::QString && !ok)
            throw rtl::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(value.toString()));
        return n;
    }
    case FieldType::Date:
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        if (value.typeId() == QMetaType::QString)
            return ParseSqlDateTime(value.toString()).date();
        return value.toDate();
    case FieldType::DateTime:
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        if (value.typeId() == QMetaType::QString)
            return ParseSqlDateTime(value.toString());
        return value.toDateTime();
    case FieldType::Blob:
        return value.toByteArray();
    }
    return value;
}

void BindField(sqlite3_stmt* stmt, int index, FieldType type, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        const QByteArray utf8 = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        return;
    }
    case FieldType::Boolean:
        sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
        return;
    case FieldType::Currency:
        sqlite3_bind_double(stmt, index, v.value<Currency>().ToDouble());
        return;
    case FieldType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        return;
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        return;
    case FieldType::Date: {
        const QByteArray t = DateToSql(v.toDate()).toLatin1();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case FieldType::DateTime: {
        const QByteArray t = DateTimeToSql(v.toDateTime()).toLatin1();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        return;
    }
    case FieldType::Blob: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

void BindVariant(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    if (v.metaType() == QMetaType::fromType<Currency>()) {
        sqlite3_bind_double(stmt, index, v.value<Currency>().ToDouble());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        sqlite3_bind_int(stmt, index, v.toBool() ? 1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        return;
    case QMetaType::QDate:
        BindField(stmt, index, FieldType::Date, v);
        return;
    case QMetaType::QDateTime:
        BindField(stmt, index, FieldType::DateTime, v);
        return;
    case QMetaType::QByteArray:
        BindField(stmt, index, FieldType::Blob, v);
        return;
    default:
        BindField(stmt, index, FieldType::String, v.toString());
        return;
    }
}

QVariant ReadField(sqlite3_stmt* stmt, int column, FieldType type)
{
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL)
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(stmt, column));
    }
    case FieldType::Boolean:
        if (storage == SQLITE_TEXT)
            return Canonical(type, ReadVariant(stmt, column));
        return sqlite3_column_int64(stmt, column) != 0;
    case FieldType::Currency:
        return QVariant::fromValue(Currency::FromDouble(sqlite3_column_double(stmt, column)));
    case FieldType::Float:
        return sqlite3_column_double(stmt, column);
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::AutoInc:
        return qlonglong(sqlite3_column_int64(stmt, column));
    case FieldType::Date:
    case FieldType::DateTime: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return ReadSqlDate(text, sqlite3_column_bytes(stmt, column), type);
    }
    case FieldType::Blob:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                          sqlite3_column_bytes(stmt, column));
    }
    return {};
}

qsizetype CharacterCount(const QString& text) { return text.toUcs4().size(); }

QVariant ReadVariant(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(stmt, column);
    case SQLITE_TEXT:
        return ReadField(stmt, column, FieldType::String);
    case SQLITE_BLOB:
        return ReadField(stmt, column, FieldType::Blob);
    default:
        return {};
    }
}

}  // namespace db

#include "platform/rtl/Format.h"

#include "platform/rtl/Exception.h"

#include <QMetaType>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace rtl {
namespace {

constexpr QChar kDecimalPoint = QLatin1Char('.');
constexpr QChar kThousands = QLatin1Char(',');
const QString kCurrencySign = QStringLiteral("$");
constexpr int kCurrencyDecimals = 2;
// Significant digits a double is trusted with before its shown digits are rounded.
constexpr int kDoubleDigits = 15;
constexpr int kMaxPrecision = 18;

// A decimal number: value = 0.d1d2d3... x 10^exponent. The digits carry no
// leading or trailing zeros; zero has no digits.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;

    bool IsZero() const { return digits.empty(); }
    // The digit of place 10^(exponent - 1 - i); zero outside the digits.
    char DigitAt(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }
};

void Normalize(Decimal& d)
{
    std::size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    d.digits.erase(0, lead);
    d.exponent -= static_cast<int>(lead);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty())
        d.exponent = 0;
}

Decimal FromDouble(double value, int significant = kDoubleDigits)
{
    Decimal d;
    d.negative = std::signbit(value);
    if (value == 0 || !std::isfinite(value))
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(value));
    const std::string s(buf);
    const std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            d.digits += s[i];
    d.exponent = std::atoi(s.c_str() + e + 1) + 1;
    Normalize(d);
    return d;
}

Decimal FromCurrency(Currency value)
{
    Decimal d;
    const int64_t raw = value.Raw();
    d.negative = raw < 0;
    const uint64_t a = raw < 0 ? uint64_t(0) - uint64_t(raw) : uint64_t(raw);
    d.digits = std::to_string(a);
    d.exponent = static_cast<int>(d.digits.size()) - 4;
    Normalize(d);
    return d;
}

Decimal FromInteger(int64_t value)
{
    Decimal d;
    d.negative = value < 0;
    const uint64_t a = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    d.digits = std::to_string(a);
    d.exponent = static_cast<int>(d.digits.size());
    Normalize(d);
    return d;
}

// Keeps the first `count` digits, rounding half away from zero.
void RoundToDigits(Decimal& d, int count)
{
    if (static_cast<int>(d.digits.size()) <= count)
        return;
    if (count < 0) {
        d.digits.clear();
        d.exponent = 0;
        return;
    }
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(0, 1, '1');
            d.exponent += 1;
        } else {
            ++d.digits[i];
        }
    }
    Normalize(d);
}

void RoundToDecimals(Decimal& d, int decimals)
{
    if (!d.IsZero())
        RoundToDigits(d, d.exponent + decimals);
}

std::string IntegerDigits(const Decimal& d)
{
    std::string s;
    for (int i = 0; i < d.exponent; ++i)
        s += d.DigitAt(i);
    return s;
}

std::string FractionDigits(const Decimal& d, int count)
{
    std::string s;
    for (int k = 0; k < count; ++k)
        s += d.DigitAt(d.exponent + k);
    return s;
}

QString Grouped(const std::string& digits)
{
    QString out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += QLatin1Char(digits[i]);
        const int place = n - 1 - i;
        if (place > 0 && place % 3 == 0)
            out += kThousands;
    }
    return out;
}

// Fixed notation of the absolute value with `decimals` decimals.
QString FixedText(Decimal d, int decimals, bool thousands)
{
    RoundToDecimals(d, decimals);
    std::string whole = IntegerDigits(d);
    if (whole.empty())
        whole = "0";
    QString out = thousands ? Grouped(whole) : QString::fromLatin1(whole.c_str());
    if (decimals > 0)
        out += kDecimalPoint + QString::fromLatin1(FractionDigits(d, decimals).c_str());
    return out;
}

QString SignedFixed(const Decimal& value, int decimals, bool thousands)
{
    Decimal r = value;
    RoundToDecimals(r, decimals);
    const QString text = FixedText(value, decimals, thousands);
    return value.negative && !r.IsZero() ? QLatin1Char('-') + text : text;
}

QString MoneyText(const Decimal& value, int decimals)
{
    Decimal r = value;
    RoundToDecimals(r, decimals);
    const QString text = kCurrencySign + FixedText(value, decimals, true);
    return value.negative && !r.IsZero() ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// "-d.ddd...E+ddd" with `precision` significant digits.
QString ExponentText(Decimal d, int precision)
{
    RoundToDigits(d, precision);
    QString out;
    if (d.negative && !d.IsZero())
        out += QLatin1Char('-');
    out += QLatin1Char(d.DigitAt(0));
    if (precision > 1) {
        out += kDecimalPoint;
        for (int i = 1; i < precision; ++i)
            out += QLatin1Char(d.DigitAt(i));
    }
    const int exp = d.IsZero() ? 0 : d.exponent - 1;
    out += exp < 0 ? QStringLiteral("E-") : QStringLiteral("E+");
    out += QString::number(std::abs(exp)).rightJustified(3, QLatin1Char('0'));
    return out;
}

// The shortest of fixed and scientific notation with `precision` significant digits.
QString GeneralText(Decimal d, int precision)
{
    RoundToDigits(d, precision);
    if (d.IsZero())
        return QStringLiteral("0");
    QString out;
    if (d.negative)
        out += QLatin1Char('-');
    const int n = static_cast<int>(d.digits.size());
    if (d.exponent > precision || d.exponent < -3) {
        out += QLatin1Char(d.digits[0]);
        if (n > 1)
            out += kDecimalPoint + QString::fromLatin1(d.digits.c_str() + 1);
        out += QLatin1Char('E') + QString::number(d.exponent - 1);
        return out;
    }
    if (d.exponent <= 0) {
        out += QStringLiteral("0.") + QString(-d.exponent, QLatin1Char('0')) + QString::fromLatin1(d.digits.c_str());
        return out;
    }
    out += QString::fromLatin1(IntegerDigits(d).c_str());
    if (n > d.exponent)
        out += kDecimalPoint + QString::fromLatin1(d.digits.c_str() + d.exponent);
    return out;
}

QString NonFiniteText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// --- format masks -------------------------------------------------------

bool IsFormatQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

QStringList SplitSections(const QString& mask)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (IsFormatQuote(c)) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

struct MaskInfo {
    int intPlaces = 0;      // digit placeholders before the decimal point
    int firstIntZero = -1;  // index of the first "0" among them
    int fracPlaces = 0;     // digit placeholders after the decimal point
    int lastFracZero = 0;   // 1-based position of the last "0" among them
    int pointAt = -1;       // position of the decimal point in the section
    bool thousands = false;
    int expAt = -1;         // position of the "E" of scientific notation
    int expDigits = 0;
};

// The position right after the "E+", "E-", "e+" or "e-" at i, or -1.
int ExponentMarkEnd(const QString& s, int i)
{
    if (i + 1 < s.size() && (s[i] == QLatin1Char('E') || s[i] == QLatin1Char('e'))
        && (s[i + 1] == QLatin1Char('+') || s[i + 1] == QLatin1Char('-')))
        return i + 2;
    return -1;
}

MaskInfo ScanSection(const QString& s)
{
    MaskInfo m;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsFormatQuote(c)) {
            const int close = s.indexOf(c, i + 1);
            i = close < 0 ? s.size() : close;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (m.pointAt < 0) {
                if (c == QLatin1Char('0') && m.firstIntZero < 0)
                    m.firstIntZero = m.intPlaces;
                ++m.intPlaces;
            } else {
                ++m.fracPlaces;
                if (c == QLatin1Char('0'))
                    m.lastFracZero = m.fracPlaces;
            }
        } else if (c == kDecimalPoint && m.pointAt < 0) {
            m.pointAt = i;
        } else if (c == kThousands) {
            m.thousands = true;
        } else if (m.intPlaces + m.fracPlaces > 0 && ExponentMarkEnd(s, i) > 0) {
            m.expAt = i;
            int j = ExponentMarkEnd(s, i);
            while (j < s.size() && s[j] == QLatin1Char('0') && m.expDigits < 4) {
                ++m.expDigits;
                ++j;
            }
            break;
        }
    }
    return m;
}

// Rounds the absolute value as the section shows it.
Decimal RoundForSection(Decimal d, const MaskInfo& m)
{
    d.negative = false;
    if (m.expAt >= 0)
        RoundToDigits(d, std::max(1, m.intPlaces + m.fracPlaces));
    else
        RoundToDecimals(d, m.fracPlaces);
    return d;
}

// Writes the rounded absolute value r through the section.
QString RenderSection(const QString& s, const MaskInfo& m, const Decimal& r)
{
    const bool scientific = m.expAt >= 0;
    std::string whole;
    std::string fraction;
    int exp10 = 0;
    if (scientific) {
        for (int i = 0; i < m.intPlaces; ++i)
            whole += r.DigitAt(i);
        for (int k = 0; k < m.fracPlaces; ++k)
            fraction += r.DigitAt(m.intPlaces + k);
        exp10 = r.IsZero() ? 0 : r.exponent - m.intPlaces;
    } else {
        whole = IntegerDigits(r);
        const int minInt = m.firstIntZero >= 0 ? m.intPlaces - m.firstIntZero : 0;
        if (static_cast<int>(whole.size()) < minInt)
            whole.insert(0, minInt - whole.size(), '0');
        fraction = FractionDigits(r, m.fracPlaces);
    }
    int shownFrac = m.lastFracZero;
    for (int j = m.fracPlaces; j > shownFrac; --j) {
        if (fraction[j - 1] != '0') {
            shownFrac = j;
            break;
        }
    }

    const int n = static_cast<int>(whole.size());
    const bool group = m.thousands && !scientific;
    QString out;
    auto emitWhole = [&](int idx) {
        out += QLatin1Char(whole[idx]);
        const int place = n - 1 - idx;
        if (group && place > 0 && place % 3 == 0)
            out += kThousands;
    };
    auto emitAllWhole = [&] {
        for (int idx = 0; idx < n; ++idx)
            emitWhole(idx);
    };

    int intSeen = 0;
    int fracSeen = 0;
    bool wholeDone = m.intPlaces == 0 && n == 0;
    for (int i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (IsFormatQuote(c)) {
            const int close = s.indexOf(c, i + 1);
            const int end = close < 0 ? s.size() : close;
            out += s.mid(i + 1, end - i - 1);
            i = end;
        } else if (i == m.expAt) {
            out += c;
            if (exp10 < 0)
                out += QLatin1Char('-');
            else if (s[i + 1] == QLatin1Char('+'))
                out += QLatin1Char('+');
            out += QString::number(std::abs(exp10)).rightJustified(m.expDigits, QLatin1Char('0'));
            i = ExponentMarkEnd(s, i) - 1 + m.expDigits;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (m.pointAt < 0 || i < m.pointAt) {
                const int k = intSeen++;
                const int place = m.intPlaces - 1 - k;
                if (k == 0) {
                    // The first placeholder takes every digit the mask has no room for.
                    for (int idx = 0; idx <= n - 1 - place; ++idx)
                        emitWhole(idx);
                } else if (place < n) {
                    emitWhole(n - 1 - place);
                }
                wholeDone = true;
            } else {
                const int j = ++fracSeen;
                if (j <= shownFrac)
                    out += QLatin1Char(fraction[j - 1]);
            }
        } else if (i == m.pointAt) {
            if (!wholeDone) {
                emitAllWhole();
                wholeDone = true;
            }
            if (shownFrac > 0)
                out += kDecimalPoint;
        } else if (c == kThousands) {
            // Only asks for separators; they are placed with the digits.
        } else {
            out += c;
        }
    }
    return out;
}

QString FormatDecimalMask(const QString& mask, const Decimal& value)
{
    const QStringList sections = SplitSections(mask);
    if (sections.value(0).isEmpty() && sections.size() == 1)
        return GeneralText(value, kDoubleDigits);
    auto section = [&](int idx) { return idx < sections.size() ? sections[idx] : QString(); };

    int idx = value.IsZero() ? 2 : (value.negative ? 1 : 0);
    if (section(idx).isEmpty())
        idx = 0;
    QString text = section(idx);
    MaskInfo info = ScanSection(text);
    Decimal r = RoundForSection(value, info);
    if (r.IsZero() && !value.IsZero()) {
        // Rounded away entirely: it shows as a zero.
        idx = section(2).isEmpty() ? 0 : 2;
        text = section(idx);
        info = ScanSection(text);
        r = Decimal();
    }
    const QString out = RenderSection(text, info, r);
    return idx == 0 && value.negative && !r.IsZero() ? QLatin1Char('-') + out : out;
}

// --- Format -------------------------------------------------------------

[[noreturn]] void InvalidFormat(const QString& format)
{
    throw EConvertError(QStringLiteral("Format '%1' invalid or incompatible with argument").arg(format));
}

[[noreturn]] void MissingArgument(const QString& format)
{
    throw EConvertError(QStringLiteral("No argument for format '%1'").arg(format));
}

bool IsCurrencyArg(const QVariant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// An integer argument: its value, and whether it is an unsigned or 32-bit type.
struct IntegerArg {
    int64_t value = 0;
    uint64_t unsignedValue = 0;
    bool isUnsigned64 = false;
    bool is32 = false;
};

std::optional<IntegerArg> ToInteger(const QVariant& v)
{
    IntegerArg a;
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Char:
    case QMetaType::Long:
        a.value = v.toLongLong();
        a.is32 = v.metaType().id() != QMetaType::Long || sizeof(long) == 4;
        a.unsignedValue = a.is32 ? uint64_t(uint32_t(int32_t(a.value))) : uint64_t(a.value);
        return a;
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        a.value = v.toLongLong();
        a.unsignedValue = uint64_t(a.value);
        a.is32 = true;
        return a;
    case QMetaType::LongLong:
        a.value = v.toLongLong();
        a.unsignedValue = uint64_t(a.value);
        return a;
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        a.unsignedValue = v.toULongLong();
        a.value = int64_t(a.unsignedValue);
        a.isUnsigned64 = true;
        return a;
    default:
        return std::nullopt;
    }
}

std::optional<Decimal> ToNumber(const QVariant& v, int significant = kDoubleDigits)
{
    if (IsCurrencyArg(v))
        return FromCurrency(v.value<Currency>());
    const int id = v.metaType().id();
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return std::nullopt;
        return FromDouble(d, significant);
    }
    if (auto i = ToInteger(v)) {
        if (i->isUnsigned64 && i->unsignedValue > uint64_t(INT64_MAX))
            return FromDouble(double(i->unsignedValue), significant);
        return FromInteger(i->value);
    }
    return std::nullopt;
}

std::optional<double> NonFiniteArg(const QVariant& v)
{
    const int id = v.metaType().id();
    if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            return d;
    }
    return std::nullopt;
}

std::optional<QString> ToText(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QString:
        return v.toString();
    case QMetaType::QChar:
        return QString(v.toChar());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return std::nullopt;
    }
}

QString HexText(uint64_t value) { return QString::number(value, 16).toUpper(); }

}  // namespace

QString Format(const QString& format, const QVariantList& args)
{
    QString out;
    int argIndex = 0;
    const int len = format.size();
    auto nextArg = [&]() -> const QVariant& {
        if (argIndex >= args.size())
            MissingArgument(format);
        return args[argIndex++];
    };
    auto starValue = [&]() -> int {
        const auto i = ToInteger(nextArg());
        if (!i)
            InvalidFormat(format);
        return static_cast<int>(i->value);
    };

    int i = 0;
    while (i < len) {
        const QChar c = format[i];
        if (c != QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        ++i;
        if (i >= len)
            InvalidFormat(format);
        if (format[i] == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        // %[index:][-][width][.precision]type
        auto readNumber = [&]() -> std::optional<int> {
            if (i < len && format[i] == QLatin1Char('*')) {
                ++i;
                return starValue();
            }
            int start = i;
            int n = 0;
            while (i < len && format[i].isDigit() && format[i].unicode() < 128) {
                n = n * 10 + (format[i].unicode() - '0');
                if (n > 100000)
                    InvalidFormat(format);
                ++i;
            }
            if (i == start)
                return std::nullopt;
            return n;
        };
        std::optional<int> number = readNumber();
        if (i < len && format[i] == QLatin1Char(':')) {
            if (!number)
                InvalidFormat(format);
            argIndex = *number;
            ++i;
            number.reset();
        }
        bool left = false;
        if (!number && i < len && format[i] == QLatin1Char('-')) {
            left = true;
            ++i;
        }
        if (!number)
            number = readNumber();
        const int width = number.value_or(0);
        std::optional<int> precision;
        if (i < len && format[i] == QLatin1Char('.')) {
            ++i;
            precision = readNumber().value_or(0);
        }
        if (i >= len)
            InvalidFormat(format);
        const QChar type = format[i].toLower();
        ++i;

        const QVariant& arg = nextArg();
        QString text;
        switch (type.unicode()) {
        case 'd': {
            const auto v = ToInteger(arg);
            if (!v)
                InvalidFormat(format);
            const bool neg = !v->isUnsigned64 && v->value < 0;
            QString digits = v->isUnsigned64 ? QString::number(v->unsignedValue)
                                             : QString::number(neg ? uint64_t(0) - uint64_t(v->value) : uint64_t(v->value));
            if (precision && digits.size() < *precision)
                digits = digits.rightJustified(*precision, QLatin1Char('0'));
            text = neg ? QLatin1Char('-') + digits : digits;
            break;
        }
        case 'u':
        case 'x': {
            const auto v = ToInteger(arg);
            if (!v)
                InvalidFormat(format);
            text = type == QLatin1Char('u') ? QString::number(v->unsignedValue) : HexText(v->unsignedValue);
            if (precision && text.size() < *precision)
                text = text.rightJustified(*precision, QLatin1Char('0'));
            break;
        }
        case 'p': {
            const auto v = ToInteger(arg);
            if (!v)
                InvalidFormat(format);
            text = HexText(v->unsignedValue).rightJustified(8, QLatin1Char('0'));
            break;
        }
        case 's': {
            const auto v = ToText(arg);
            if (!v)
                InvalidFormat(format);
            text = precision ? v->left(*precision) : *v;
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            if (const auto bad = NonFiniteArg(arg)) {
                text = NonFiniteText(*bad);
                break;
            }
            const auto v = ToNumber(arg);
            if (!v)
                InvalidFormat(format);
            if (type == QLatin1Char('e')) {
                text = ExponentText(*v, std::clamp(precision.value_or(15), 1, kMaxPrecision));
            } else if (type == QLatin1Char('g')) {
                int p = precision.value_or(15);
                if (p <= 0 || p > kMaxPrecision)
                    p = 15;
                text = GeneralText(*v, p);
            } else if (type == QLatin1Char('m')) {
                text = MoneyText(*v, std::min(precision.value_or(kCurrencyDecimals), kMaxPrecision));
            } else {
                text = SignedFixed(*v, std::min(precision.value_or(2), kMaxPrecision), type == QLatin1Char('n'));
            }
            break;
        }
        default:
            InvalidFormat(format);
        }
        if (text.size() < width)
            text = left ? text.leftJustified(width, QLatin1Char(' ')) : text.rightJustified(width, QLatin1Char(' '));
        out += text;
    }
    return out;
}

QString FormatFloat(const QString& mask, double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return FormatDecimalMask(mask, FromDouble(value));
}

QString FormatCurr(const QString& mask, Currency value) { return FormatDecimalMask(mask, FromCurrency(value)); }

QString FloatToStr(double value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    return GeneralText(FromDouble(value), kDoubleDigits);
}

QString SingleToStr(float value)
{
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (value == 0)
        return QStringLiteral("0");
    // The shortest digits that read back to the same single.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
    const std::string s(buf, res.ptr);
    Decimal d;
    d.negative = value < 0;
    const std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.')
            d.digits += s[i];
    d.exponent = std::atoi(s.c_str() + e + 1) + 1;
    Normalize(d);
    return GeneralText(d, kDoubleDigits);
}

}  // namespace rtl

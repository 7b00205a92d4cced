/*
 * Converts money between doubles, decimal text and a signed 64-bit count of ten-thousandths, and
 * rounds it to cents or dollars. FromDouble tries a fast path inline and falls back to
 * FromDoubleExact, which writes the double as its shortest fixed decimal and lets Parse do the
 * exact rounding. The rounding helpers in rtl do integer division with ties broken either way, and
 * the cent and dollar methods build on them.
 */
#include "platform/rtl/Currency.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace rtl {

// C++ division truncates toward zero, so q is moved one step away from zero when the remainder is
// more than half. For example, 250/100 stays 2, 350/100 becomes 4, and -350/100 becomes -4.
int64_t DivRoundHalfEven(int64_t num, int64_t den)
{
    int64_t q = num / den;
    int64_t r = num % den;
    const int64_t twice = 2 * (r < 0 ? -r : r);
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += (num < 0) ? -1 : 1;
    return q;
}

int64_t DivRoundHalfAway(int64_t num, int64_t den)
{
    int64_t q = num / den;
    int64_t r = num % den;
    // Exactly half also moves away from zero: -250/100 gives -3, while 249/100 gives 2.
    if (2 * (r < 0 ? -r : r) >= den)
        q += (num < 0) ? -1 : 1;
    return q;
}

}  // namespace rtl

Currency Currency::FromDoubleExact(double value)
{
    // The decimal the double stands for (its shortest text that reads back to
    // it), rounded to ten-thousandths ties to even. Multiplying the double by
    // 10,000 first would round the product and could move a value off a tie
    // or onto one.
    if (!std::isfinite(value) || std::fabs(value) <= 0.00005)
        return Currency();
    // The largest amount the raw count can hold; anything at or beyond it in either direction
    // saturates at plus or minus INT64_MAX.
    constexpr double kLimit = 922337203685477.5807;
    if (value >= kLimit)
        return FromRaw(INT64_MAX);
    if (value <= -kLimit)
        return FromRaw(-INT64_MAX);
    char buf[64];
    // Fixed notation with no precision gives the shortest digits that read back to the same
    // double, so 0.1 becomes "0.1" rather than its binary expansion.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec == std::errc()) {
        if (const auto parsed = Parse(QString::fromLatin1(buf, static_cast<int>(res.ptr - buf))))
            return *parsed;
    }
    // Used only when formatting or parsing fails; nearbyint in the default rounding mode breaks
    // ties to even.
    return FromRaw(static_cast<int64_t>(std::nearbyint(value * kScale)));
}

std::optional<Currency> Currency::Parse(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Exact decimal parsing for the usual form; exponents go through double.
    int i = 0;
    bool neg = false;
    if (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')) {
        neg = t[i] == QLatin1Char('-');
        ++i;
    }
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    bool anyDigit = false;
    bool point = false;
    int roundDigit = -1;
    bool stickyBeyond = false;
    // The first four decimals go into frac and the fifth becomes roundDigit; any non-zero digit
    // after that only marks the value as past the tie.
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch.isDigit() && ch.unicode() < 128) {
            anyDigit = true;
            const int d = ch.unicode() - '0';
            if (!point) {
                whole = whole * 10 + d;
                // Checked at every digit, so the 128-bit value cannot overflow on long texts.
                if (whole > (__int128)INT64_MAX)
                    return std::nullopt;
            } else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = d;
            } else if (d != 0) {
                stickyBeyond = true;
            }
        } else if (ch == QLatin1Char('.') && !point) {
            point = true;
        } else if (ch == QLatin1Char('e') || ch == QLatin1Char('E')) {
            bool ok = false;
            const double v = t.toDouble(&ok);
            if (!ok || !std::isfinite(v))
                return std::nullopt;
            return FromDouble(v);
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    __int128 units = whole * kScale + frac;
    // Rounding works on the magnitude before the sign is applied, so it is symmetric. "0.00005"
    // stays 0 and "0.00015" becomes 2 units, because 1 is odd; "0.000051" becomes 1.
    if (roundDigit > 5 || (roundDigit == 5 && (stickyBeyond || (units % 2 != 0))))
        ++units;
    if (units > (__int128)INT64_MAX)
        return std::nullopt;
    return FromRaw(neg ? -static_cast<int64_t>(units) : static_cast<int64_t>(units));
}

int64_t Currency::RoundedCents() const { return rtl::DivRoundHalfAway(units_, 100); }

Currency Currency::RoundCentsHalfEven() const { return FromCents(rtl::DivRoundHalfEven(units_, 100)); }

Currency Currency::RoundDollarsHalfAway() const { return FromDollars(rtl::DivRoundHalfAway(units_, kScale)); }

Currency Currency::MulDouble(double factor) const
{
    return FromRaw(static_cast<int64_t>(std::nearbyint(static_cast<double>(units_) * factor)));
}

QString Currency::ToPlainText() const
{
    // The magnitude is taken in unsigned arithmetic, so INT64_MIN has no signed negation.
    const uint64_t a = units_ < 0 ? uint64_t(0) - uint64_t(units_) : uint64_t(units_);
    QString s = QString::number(a / kScale);
    uint64_t frac = a % kScale;
    if (frac != 0) {
        // 407500 units give "40" and a fraction of "7500", trimmed to "40.75"; a fraction of 1
        // pads to "0001", giving "0.0001".
        QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += QLatin1Char('.') + f;
    }
    return units_ < 0 ? QLatin1Char('-') + s : s;
}

QString Currency::ToText2() const
{
    // Rounded half away from zero first: -1000 units are -10 cents, printed as "-0.10".
    const int64_t cents = RoundedCents();
    const uint64_t a = cents < 0 ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
    QString s = QString::number(a / 100) + QLatin1Char('.') + QString::number(a % 100).rightJustified(2, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + s : s;
}

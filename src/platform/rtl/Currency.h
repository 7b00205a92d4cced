#pragma once
// Money as the original runtime held it: a signed 64-bit count of
// ten-thousandths. All arithmetic is integer arithmetic; doubles appear only
// at the database boundary, where the conversion is exact to four decimals.
#include <QString>
#include <cmath>
#include <compare>
#include <cstdint>
#include <optional>

class Currency {
public:
    static constexpr int64_t kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(int64_t units) { Currency c; c.units_ = units; return c; }
    static constexpr Currency FromCents(int64_t cents) { return FromRaw(cents * 100); }
    static constexpr Currency FromDollars(int64_t dollars) { return FromRaw(dollars * kScale); }
    // Nearest ten-thousandth, ties to even (the runtime's float-to-currency rule).
    static Currency FromDouble(double value)
    {
        // Most amounts are whole ten-thousandths: below 10^8 dollars a product
        // within a thousandth of a whole number cannot be near a tie, whatever
        // the double's own error, so it rounds to that number. Inline, as a
        // scan reads a dozen amounts a row; the rest is FromDoubleExact.
        if (std::fabs(value) < 1e8) {
            const double scaled = value * kScale;
            const double whole = std::nearbyint(scaled);
            if (std::fabs(scaled - whole) < 1e-3)
                return FromRaw(static_cast<int64_t>(whole));
        }
        return FromDoubleExact(value);
    }
    // A plain decimal text ("-1234.5", "12", ".25", "1e3"); nullopt when it is
    // not a number. More than four decimals round half to even.
    static std::optional<Currency> Parse(const QString& text);

    constexpr int64_t Raw() const { return units_; }
    double ToDouble() const { return static_cast<double>(units_) / kScale; }
    constexpr bool IsZero() const { return units_ == 0; }
    constexpr bool IsNegative() const { return units_ < 0; }
    constexpr Currency Abs() const { return FromRaw(units_ < 0 ? -units_ : units_); }

    // Whole cents with the fraction of a cent dropped toward zero (filing files).
    constexpr int64_t TruncatedCents() const { return units_ / 100; }
    // The same as a currency value: what a filing file says of the amount.
    constexpr Currency TruncatedToCents() const { return FromCents(TruncatedCents()); }
    // Whole cents rounded half away from zero.
    int64_t RoundedCents() const;
    // Rounded to whole cents: half away from zero, or half to even.
    Currency RoundCentsHalfAway() const { return FromCents(RoundedCents()); }
    Currency RoundCentsHalfEven() const;
    // Rounded to whole dollars, half away from zero.
    Currency RoundDollarsHalfAway() const;
    // Whole dollars with the cents dropped toward zero.
    constexpr int64_t TruncatedDollars() const { return units_ / kScale; }

    // Plain text with as many decimals as needed (at least none): "40.75", "-12", "0.0001".
    QString ToPlainText() const;
    // Fixed two decimals, no separators: "1234.50", "-0.10".
    QString ToText2() const;

    constexpr Currency operator-() const { return FromRaw(-units_); }
    constexpr Currency operator+(Currency o) const { return FromRaw(units_ + o.units_); }
    constexpr Currency operator-(Currency o) const { return FromRaw(units_ - o.units_); }
    constexpr Currency operator*(int64_t n) const { return FromRaw(units_ * n); }
    Currency& operator+=(Currency o) { units_ += o.units_; return *this; }
    Currency& operator-=(Currency o) { units_ -= o.units_; return *this; }
    // Product with a factor, rounded to ten-thousandths half to even.
    Currency MulDouble(double factor) const;

    constexpr auto operator<=>(const Currency&) const = default;

private:
    // FromDouble of a value that is not near a whole ten-thousandth, or is
    // too large to tell (or not a number).
    static Currency FromDoubleExact(double value);
    int64_t units_ = 0;
};

namespace rtl {
// Integer division rounded half to even / half away from zero (den > 0).
int64_t DivRoundHalfEven(int64_t num, int64_t den);
int64_t DivRoundHalfAway(int64_t num, int64_t den);
}  // namespace rtl

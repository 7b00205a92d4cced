/*
 * Tests the Currency amount type, which the expected raw values show is held as a signed 64-bit
 * count of ten-thousandths of a dollar, so 40.75 is raw 407500. The cases cover reading from text
 * and from double, rounding to cents and dollars, text output, arithmetic, and carrying the value
 * in a QVariant. Each test builds its own values and shares no state with the others.
 */
#include "RtlTestUtil.h"
#include "platform/rtl/Format.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using rtltest::C;
using rtltest::S;

TEST(Currency, ParseReadsDecimalsExactlyAndRoundsFifthDecimalHalfToEven)
{
    struct Case {
        const char* text;
        int64_t raw;
    };
    // Ties fall on the fifth decimal: "0.00015" is raw 1.5 and goes to the even 2, "0.00025" is
    // 2.5 and also goes to 2, while "0.000251" is past the half and becomes 3. The last case is
    // exactly INT64_MAX, the largest amount that can be read.
    const Case cases[] = {
        {"40.75", 407500},     {"-1234.5", -12345000}, {"12", 120000},      {".25", 2500},
        {"  7 ", 70000},       {"+3", 30000},          {"4075.", 40750000}, {"0.0001", 1},
        {"0.00005", 0},        {"0.00015", 2},         {"0.00025", 2},      {"0.000251", 3},
        {"-0.00015", -2},      {"1.23456", 12346},     {"1e3", 10000000},   {"2.5E-2", 250},
        {"922337203685477.5807", INT64_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto v = Currency::Parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(v->Raw(), c.raw);
    }
}

TEST(Currency, ParseRefusesWhatIsNotANumber)
{
    // An amount beyond the 64-bit raw range, such as the twenty nines, must be refused rather than
    // clamped. Texts with a sign, point or exponent but no digits ("-", ".", "1e") are refused
    // too.
    for (const char* text : {"", "   ", "abc", "1.2.3", "1,000", "-", ".", "1e", "$5", "12a", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Currency::Parse(QString::fromLatin1(text)).has_value());
    }
}

TEST(Currency, FromDoubleTakesTheNearestTenThousandthTiesToEven)
{
    struct Case {
        double value;
        int64_t raw;
    };
    // Unlike Parse, FromDouble clamps out-of-range values: 1e300 gives INT64_MAX and -1e300 gives
    // -INT64_MAX, not INT64_MIN. 9999999.99995 is raw 99999999999.5, a tie that goes to the even
    // 100000000000. The sum 0.1 + 0.2 is 0.30000000000000004 and still comes out as exactly 3000.
    const Case cases[] = {
        {0.00005, 0},          {0.00015, 2},         {0.00025, 2},          {-0.00015, -2},
        {1.00005, 10000},      {1.00015, 10002},     {1234.56, 12345600},   {40.758, 407580},
        {0.1 + 0.2, 3000},     {-1.5, -15000},       {0.0, 0},              {123456789.12345, 1234567891234},
        {9999999.99995, 99999999999 + 1},            {1e300, INT64_MAX},    {-1e300, -INT64_MAX},
        {1.00009999, 10001},   {12345678.12345, 123456781234}, {99999999.99985, 999999999998},
        {-0.30000000000000004, -3000},               {0.00049999, 5},       {123456789.1234, 1234567891234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Currency::FromDouble(c.value).Raw(), c.raw);
    }
    // NaN gives zero instead of failing.
    EXPECT_EQ(Currency::FromDouble(std::nan("")).Raw(), 0);
}

TEST(Currency, DoubleRoundTripIsExactForStoredAmounts)
{
    // Amounts go to the database as REAL dollars and come back unchanged.
    for (const char* text : {"0.01", "40.75", "-1234.5678", "99999999.99", "922337203685.4775", "0.0001", "-0.0099"}) {
        SCOPED_TRACE(text);
        const Currency c = C(text);
        EXPECT_EQ(Currency::FromDouble(c.ToDouble()), c);
    }
}

TEST(Currency, CentRounding)
{
    struct Case {
        const char* amount;
        int64_t roundedHalfAway;  // RoundedCents
        const char* halfEven;     // RoundCentsHalfEven
        int64_t truncated;        // TruncatedCents
    };
    // "0.025" is 2.5 cents: half away gives 3, half even gives 0.02, and truncation toward zero
    // gives 2. The same holds mirrored for negative amounts, so "-0.019" truncates to -1.
    const Case cases[] = {
        {"40.758", 4076, "40.76", 4075}, {"-1.50", -150, "-1.5", -150},  {"0.005", 1, "0", 0},
        {"-0.005", -1, "0", 0},          {"0.015", 2, "0.02", 1},        {"0.025", 3, "0.02", 2},
        {"-0.025", -3, "-0.02", -2},     {"0.0251", 3, "0.03", 2},       {"0.0049", 0, "0", 0},
        {"-0.019", -2, "-0.02", -1},     {"1.015", 102, "1.02", 101},    {"-1.0150", -102, "-1.02", -101},
        {"0", 0, "0", 0},                {"12345678.9999", 1234567900, "12345679", 1234567899},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const Currency v = C(c.amount);
        EXPECT_EQ(v.RoundedCents(), c.roundedHalfAway);
        EXPECT_EQ(v.RoundCentsHalfAway(), Currency::FromCents(c.roundedHalfAway));
        EXPECT_EQ(S(v.RoundCentsHalfEven().ToPlainText()), c.halfEven);
        EXPECT_EQ(v.TruncatedCents(), c.truncated);
    }
}

TEST(Currency, DollarRounding)
{
    struct Case {
        const char* amount;
        const char* halfAway;
        int64_t truncated;
    };
    const Case cases[] = {{"2.5", "3", 2}, {"-2.5", "-3", -2}, {"2.4999", "2", 2}, {"-2.99", "-3", -2}, {"0.5", "1", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(S(C(c.amount).RoundDollarsHalfAway().ToPlainText()), c.halfAway);
        EXPECT_EQ(C(c.amount).TruncatedDollars(), c.truncated);
    }
}

TEST(Currency, Texts)
{
    struct Case {
        const char* amount;
        const char* plain;
        const char* two;
    };
    // ToPlainText drops trailing zeros, while ToText2 rounds half away to two decimals. So "0.005"
    // becomes "0.01", and "-0.004" becomes "0.00" with no minus sign.
    const Case cases[] = {
        {"40.75", "40.75", "40.75"},   {"-12", "-12", "-12.00"},    {"0.0001", "0.0001", "0.00"},
        {"0", "0", "0.00"},            {"-0.5", "-0.5", "-0.50"},   {"1234.5", "1234.5", "1234.50"},
        {"-0.1", "-0.1", "-0.10"},     {"0.005", "0.005", "0.01"},  {"-0.004", "-0.004", "0.00"},
        {"-0.005", "-0.005", "-0.01"}, {"922337203685477.5807", "922337203685477.5807", "922337203685477.58"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(S(C(c.amount).ToPlainText()), c.plain);
        EXPECT_EQ(S(C(c.amount).ToText2()), c.two);
    }
    // -INT64_MAX is the lowest amount tested, and its text keeps all four decimals.
    EXPECT_EQ(S(Currency::FromRaw(-INT64_MAX).ToPlainText()), "-922337203685477.5807");
}

TEST(Currency, ArithmeticAndFactors)
{
    EXPECT_EQ(C("40.75") + C("-0.76"), C("39.99"));
    EXPECT_EQ(C("1") - C("2.5"), C("-1.5"));
    EXPECT_EQ(C("1.25") * 3, C("3.75"));
    EXPECT_EQ(-C("1.25"), C("-1.25"));
    EXPECT_LT(C("-0.0001"), C("0"));
    // Product rounded to ten-thousandths half to even.
    EXPECT_EQ(C("0.0001").MulDouble(0.5), C("0"));
    EXPECT_EQ(C("0.0003").MulDouble(0.5), C("0.0002"));
    EXPECT_EQ(C("200").MulDouble(0.5), C("100"));
    // -25/10 is -2.5: half to even gives -2 and half away gives -3. 35/10 is 3.5, which goes to
    // the even 4.
    EXPECT_EQ(rtl::DivRoundHalfEven(-25, 10), -2);
    EXPECT_EQ(rtl::DivRoundHalfAway(-25, 10), -3);
    EXPECT_EQ(rtl::DivRoundHalfEven(35, 10), 4);
}

TEST(Currency, TravelsInQVariant)
{
    const QVariant v = QVariant::fromValue(C("-12.34"));
    // The variant's meta-type must be Currency's own, not a double or string it was turned into.
    ASSERT_EQ(v.metaType(), QMetaType::fromType<Currency>());
    EXPECT_EQ(v.value<Currency>(), C("-12.34"));
}

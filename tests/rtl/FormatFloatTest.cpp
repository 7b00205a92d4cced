#include "RtlTestUtil.h"
#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using rtltest::C;
using rtltest::S;

namespace {

struct MaskCase {
    const char* mask;
    const char* amount;
    const char* expected;
};

void CheckFloat(const MaskCase& c)
{
    SCOPED_TRACE(std::string(c.mask) + " / " + c.amount);
    EXPECT_EQ(S(rtl::FormatFloat(QString::fromUtf8(c.mask), std::stod(c.amount))), c.expected) << "FormatFloat";
}

// Runs the case through FormatFloat with the double and through FormatCurr
// with the same amount read exactly from its text. Only amounts a Currency
// holds (four decimals at most) belong here: a finer amount would be rounded
// to ten-thousandths on the way in and test something else.
void CheckBoth(const MaskCase& c)
{
    CheckFloat(c);
    SCOPED_TRACE(std::string(c.mask) + " / " + c.amount);
    EXPECT_EQ(S(rtl::FormatCurr(QString::fromUtf8(c.mask), C(c.amount))), c.expected) << "FormatCurr";
}

}  // namespace

TEST(FormatFloat, ThousandsAndDecimals)
{
    const MaskCase cases[] = {
        {"#,##0.00", "1234.5", "1,234.50"},
        {"#,##0.00", "0", "0.00"},
        {"#,##0.00", "0.5", "0.50"},
        {"#,##0.00", "-1234.5", "-1,234.50"},
        {"#,##0.00", "1234567.891", "1,234,567.89"},
        {"#,##0.00", "999999.995", "1,000,000.00"},
        {"#,##0", "1234.5", "1,235"},
        {"#,##0", "999.5", "1,000"},
        {"#,##0", "-0.4", "0"},
        {"0.00", "0.125", "0.13"},
        {"0.00", "2.675", "2.68"},
        {"0.00", "1.005", "1.01"},
        {"0.00", "-0.125", "-0.13"},
        {"0.00", "-0.004", "0.00"},
        {",0.00", "1234.5", "1,234.50"},
        {"###,###,###.00", "1234567.5", "1,234,567.50"},
        {"###,###,###.00", "0.5", ".50"},
        {"###,###,###.00", "0", ".00"},
        {"###.00", "0.5", ".50"},
        {"###.00", "12.3", "12.30"},
        {"###.00", "999.999", "1000.00"},
        {"###,###,###", "1234567", "1,234,567"},
        {"###,###,###", "0", ""},
        {"###,###,###,###", "123456789012", "123,456,789,012"},
        {"###,###,###.000", "1234.5", "1,234.500"},
        {"###,###,###,###.000", "-1234.5", "-1,234.500"},
        {"#", "0", ""},
        {"#", "5", "5"},
        {"##", "123", "123"},
        {"0.##", "5", "5"},
        {"0.##", "5.1", "5.1"},
        {"0.##", "5.125", "5.13"},
        {".00", "12.5", "12.50"},
        {"000", "50", "050"},
        {"000", "1234", "1234"},
        {"0000000", "200", "0000200"},
        {"00000000", "200", "00000200"},
        {"000000000", "123456789", "123456789"},
        {"0000000000", "42", "0000000042"},
        {"$#,##0.00", "1234.5", "$1,234.50"},
        {"0.00 'USD'", "12.5", "12.50 USD"},
        {"\"#\"0", "7", "#7"},
    };
    for (const auto& c : cases)
        CheckBoth(c);
}

TEST(FormatFloat, SectionsForNegativeAndZero)
{
    const MaskCase cases[] = {
        {"#,##0.00;(#,##0.00)", "-1234.5", "(1,234.50)"},
        {"#,##0.00;(#,##0.00)", "1234.5", "1,234.50"},
        {"#,##0.00;(#,##0.00)", "0", "0.00"},
        {"#,##0.00;(#,##0.00)", "-0.001", "0.00"},
        {",0.00;(,0.00)", "-5", "(5.00)"},
        {",0.00;(,0.00)", "1234567", "1,234,567.00"},
        {",0;(,0)", "12345", "12,345"},
        {",0;(,0)", "-12", "(12)"},
        {"0000000000.00;(000000000.00)", "1234.5", "0000001234.50"},
        {"0000000000.00;(000000000.00)", "-1234.5", "(000001234.50)"},
        {"0000000000.00;(000000000.00)", "0", "0000000000.00"},
        {"00000000.00;(0000000.00)", "1234.5", "00001234.50"},
        {"00000000.00;(0000000.00)", "123456789.12", "123456789.12"},
        {"000000000.00;(00000000.00)", "-0.5", "(00000000.50)"},
        {"000000.00;(00000.00)", "-99999.99", "(99999.99)"},
        {"00000000.000;(0000000.000)", "12.3456", "00000012.346"},
        {"0000000000000.00;(000000000000.00)", "-1", "(000000000001.00)"},
        {"##0.0000;(##0.0000);0.00", "0", "0.00"},
        {"##0.0000;(##0.0000);0.00", "1.5", "1.5000"},
        {"##0.0000;(##0.0000);0.00", "-0.25", "(0.2500)"},
        {"##0.0000;(##0.0000);0.00", "0.0001", "0.0001"},
        {"##0.0000;(##0.0000);0.00", "-0.0001", "(0.0001)"},
        {"0.00;;Zero", "-5", "-5.00"},
        {"0.00;;Zero", "0", "Zero"},
        {"0.00;(0.00);", "0", "0.00"},
        {"'a;b' 0", "3", "a;b 3"},
    };
    for (const auto& c : cases)
        CheckBoth(c);
}

TEST(FormatFloat, Scientific)
{
    const MaskCase cases[] = {
        {"0.00E+00", "1234.5", "1.23E+03"},
        {"0.00E-00", "1234.5", "1.23E03"},
        {"0.0E+0", "0", "0.0E+0"},
        {"0.00E+00", "0.0001", "1.00E-04"},
    };
    for (const auto& c : cases)
        CheckBoth(c);
}

// Doubles finer than a ten-thousandth: the shown digits round half away from
// zero, and a value that rounds to zero takes the zero section.
TEST(FormatFloat, FinerThanCurrency)
{
    const MaskCase cases[] = {
        {"##0.0000;(##0.0000);0.00", "0.00004", "0.00"},
        {"##0.0000;(##0.0000);0.00", "-0.00004", "0.00"},
        {"##0.0000;(##0.0000);0.00", "0.00005", "0.0001"},
        {"##0.0000;(##0.0000);0.00", "-0.00005", "(0.0001)"},
        {"0.00E+00", "0.000123", "1.23E-04"},
        {"0.00E+00", "-0.000125", "-1.25E-04"},
    };
    for (const auto& c : cases)
        CheckFloat(c);
}

TEST(FormatFloat, EmptyMaskIsGeneral)
{
    EXPECT_EQ(S(rtl::FormatFloat(QString(), 1234.5)), "1234.5");
    EXPECT_EQ(S(rtl::FormatCurr(QString(), C("-0.25"))), "-0.25");
}

TEST(FormatCurr, IsExactBeyondWhatADoubleHolds)
{
    EXPECT_EQ(S(rtl::FormatCurr("#,##0.0000", Currency::FromRaw(INT64_MAX))), "922,337,203,685,477.5807");
    EXPECT_EQ(S(rtl::FormatCurr("#,##0.00", Currency::FromRaw(INT64_MAX))), "922,337,203,685,477.58");
    EXPECT_EQ(S(rtl::FormatCurr("0.00", C("1234.565"))), "1234.57");
    EXPECT_EQ(S(rtl::FormatCurr("0.00", C("-0.285"))), "-0.29");
}

TEST(FloatToStr, FifteenDigitsShortest)
{
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {4075.5, "4075.5"},
        {0.1, "0.1"},
        {600, "600"},
        {1234.5, "1234.5"},
        {-2.5, "-2.5"},
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {1e20, "1E20"},
        {1e100, "1E100"},
        {1e15, "1E15"},
        {999999999999999.0, "999999999999999"},
        {1234567890.123456789, "1234567890.12346"},
        {1234567890123456.123, "1.23456789012346E15"},
        {0.0001, "0.0001"},
        {0.000442615029219009, "0.000442615029219009"},
        {0.0000442615029219009, "4.42615029219009E-5"},
        {1.5e-7, "1.5E-7"},
        {-1e-10, "-1E-10"},
        {2.0 / 3, "0.666666666666667"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::nan(""), "NAN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(S(rtl::FloatToStr(c.value)), c.expected);
    }
}

TEST(SingleToStr, ShortestTextThatReadsBackToTheSingle)
{
    struct Case {
        float value;
        const char* expected;
    };
    const Case cases[] = {
        {0.1f, "0.1"},       {1.1f, "1.1"},         {0.0125f, "0.0125"}, {-2.5f, "-2.5"},
        {0.0f, "0"},         {3.14159f, "3.14159"}, {16777216.0f, "16777216"},
        {1e20f, "1E20"},     {0.00001f, "1E-5"},    {123.456f, "123.456"}, {-0.3f, "-0.3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const QString text = rtl::SingleToStr(c.value);
        EXPECT_EQ(S(text), c.expected);
        EXPECT_EQ(text.toFloat(), c.value);
    }
    // Every single in a sweep reads back from its text.
    for (float f = -50.0f; f < 50.0f; f += 0.0137f)
        ASSERT_EQ(rtl::SingleToStr(f).toFloat(), f) << rtl::SingleToStr(f).toStdString();
}

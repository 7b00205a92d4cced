#include "RtlTestUtil.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Format.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <limits>

using rtl::Format;
using rtltest::C;
using rtltest::S;

namespace {

struct Case {
    const char* format;
    QVariantList args;
    const char* expected;
};

void Check(const Case& c)
{
    SCOPED_TRACE(c.format);
    EXPECT_EQ(S(Format(QString::fromUtf8(c.format), c.args)), c.expected);
}

QVariant Cur(const char* text) { return QVariant::fromValue(C(text)); }

}  // namespace

TEST(Format, NumberWithThousands)
{
    const Case cases[] = {
        {"%n", {1234.5}, "1,234.50"},
        {"%.0n", {1234.5}, "1,235"},
        {"%n", {-1234.5}, "-1,234.50"},
        {"%n", {0.0}, "0.00"},
        {"%n", {999.995}, "1,000.00"},
        {"%n", {1234567.891}, "1,234,567.89"},
        {"%20.2n", {1234567.891}, "        1,234,567.89"},
        {"%20.2n", {Cur("-0.005")}, "               -0.01"},
        {"%n", {Cur("922337203685477.5807")}, "922,337,203,685,477.58"},
        {"%n", {12}, "12.00"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(Format, MoneyHasDollarSignAndParenthesesWhenNegative)
{
    const Case cases[] = {
        {"%m", {1234.5}, "$1,234.50"},
        {"%m", {-1234.5}, "($1,234.50)"},
        {"R/E TAXES %m", {Cur("2500")}, "R/E TAXES $2,500.00"},
        {"Box1 >= %m", {600.0}, "Box1 >= $600.00"},
        {"%m", {Cur("1200")}, "$1,200.00"},
        {"%m", {Cur("99999999.99")}, "$99,999,999.99"},
        {"%m", {Cur("0")}, "$0.00"},
        {"%m", {Cur("0.005")}, "$0.01"},
        {"%m", {Cur("-0.004")}, "$0.00"},
        {"%m", {Cur("-0.005")}, "($0.01)"},
        {"%.0m", {Cur("1234.5")}, "$1,235"},
        {"%14m|", {Cur("-12.5")}, "      ($12.50)|"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(Format, GeneralIsShortestWithFifteenDigits)
{
    const Case cases[] = {
        {"%g", {200.0 * 50 / 100}, "100"},
        {"%g", {1234.5}, "1234.5"},
        {"%g", {0.1 + 0.2}, "0.3"},
        {"%g", {1.0 / 3}, "0.333333333333333"},
        {"%g", {123456789012345.0}, "123456789012345"},
        {"%g", {1234567890123456.0}, "1.23456789012346E15"},
        {"%g", {1e20}, "1E20"},
        {"%g", {0.0001}, "0.0001"},
        {"%g", {0.00001}, "1E-5"},
        {"%g", {-2.5}, "-2.5"},
        {"%g", {0.0}, "0"},
        {"%g", {Cur("40.75")}, "40.75"},
        {"%g", {qint64(4096)}, "4096"},
        {"%.3g", {1234.5}, "1.23E3"},
        {"%.3g", {0.012345}, "0.0123"},
        {"(%g Bytes, %.1f KB)", {qint64(2048), 2048 / 1024.0}, "(2048 Bytes, 2.0 KB)"},
        {"(%g Bytes, %.1f KB)", {qint64(1500), 1500 / 1024.0}, "(1500 Bytes, 1.5 KB)"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(Format, FixedRoundsHalfAwayOnTheDecimalValue)
{
    const Case cases[] = {
        {"Percentage of TINS missing = %3.2f", {5 * 100.0 / 20}, "Percentage of TINS missing = 25.00"},
        {"%3.2f", {1 * 100.0 / 3}, "33.33"},
        {"%3.2f", {1 * 100.0 / 6}, "16.67"},
        {"%3.2f", {1 * 100.0 / 5}, "20.00"},
        {"%6.2f|", {5.0}, "  5.00|"},
        {"Clip adjustment %3.3f inch", {0.1234}, "Clip adjustment 0.123 inch"},
        {"%f", {2.675}, "2.68"},
        {"%f", {0.125}, "0.13"},
        {"%f", {-0.125}, "-0.13"},
        {"%f", {-0.001}, "0.00"},
        {"%.0f", {0.5}, "1"},
        {"%.4f", {Cur("-1.2345")}, "-1.2345"},
        {"%f", {1234567.0}, "1234567.00"},
        {"%.1f", {float(0.25f)}, "0.3"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(Format, ExponentForm)
{
    const Case cases[] = {
        {"%e", {1234.5}, "1.23450000000000E+003"},
        {"%.3e", {0.000123}, "1.23E-004"},
        {"%.3e", {-9.996}, "-1.00E+001"},
        {"%.2e", {0.0}, "0.0E+000"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(Format, IntegersAndText)
{
    const Case cases[] = {
        {"ID # %d: Field \"%s\" must not be negative", {17, QStringLiteral("FMV")},
         "ID # 17: Field \"FMV\" must not be negative"},
        {"%d", {-42}, "-42"},
        {"%.5d", {42}, "00042"},
        {"%.5d", {-42}, "-00042"},
        {"%5d|", {42}, "   42|"},
        {"%-5d|", {42}, "42   |"},
        {"%d", {std::numeric_limits<qint64>::min()}, "-9223372036854775808"},
        {"%d", {std::numeric_limits<quint64>::max()}, "18446744073709551615"},
        {"%d", {uint(4000000000u)}, "4000000000"},
        {"%u", {-1}, "4294967295"},
        {"%u", {qint64(-1)}, "18446744073709551615"},
        {"%x", {255}, "FF"},
        {"%.4x", {255}, "00FF"},
        {"%x", {-1}, "FFFFFFFF"},
        {"%p", {255}, "000000FF"},
        {"%s", {QStringLiteral("abc")}, "abc"},
        {"%.2s", {QStringLiteral("abc")}, "ab"},
        {"%5s|", {QStringLiteral("abc")}, "  abc|"},
        {"%-5s|", {QStringLiteral("abc")}, "abc  |"},
        {"%s", {QChar(u'x')}, "x"},
        {"%s", {QByteArray("b\xC3\xA9")}, "b\xC3\xA9"},
        {"%s", {"lit"}, "lit"},
        {"100%%", {}, "100%"},
        {"%1:s %0:s %s", {QStringLiteral("a"), QStringLiteral("b")}, "b a b"},
        {"%*d|", {5, 42}, "   42|"},
        {"%-*d|", {4, 7}, "7   |"},
        {"%.*f", {1, 2.25}, "2.3"},
        {"%D %S", {3, QStringLiteral("up")}, "3 up"},
        {"no directives", {}, "no directives"},
    };
    for (const auto& c : cases)
        Check(c);
}

TEST(Format, MissingOrWrongArgumentRaisesConvertError)
{
    const Case cases[] = {
        {"%d", {}, ""},
        {"%s and %s", {QStringLiteral("one")}, ""},
        {"%2:s", {QStringLiteral("a"), QStringLiteral("b")}, ""},
        {"%d", {1.5}, ""},
        {"%d", {Cur("1")}, ""},
        {"%d", {QStringLiteral("7")}, ""},
        {"%s", {5}, ""},
        {"%s", {QVariant()}, ""},
        {"%f", {QStringLiteral("x")}, ""},
        {"%m", {true}, ""},
        {"%q", {1}, ""},
        {"50%", {}, ""},
        {"%5", {1}, ""},
        {"%*d", {QStringLiteral("5"), 1}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_THROW(Format(QString::fromUtf8(c.format), c.args), rtl::EConvertError);
    }
    try {
        Format(QStringLiteral("%d"), {});
        FAIL();
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(S(e.Message()), "No argument for format '%d'");
    }
    try {
        Format(QStringLiteral("%s"), {1});
        FAIL();
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(S(e.Message()), "Format '%s' invalid or incompatible with argument");
    }
}

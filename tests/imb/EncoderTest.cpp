#include "platform/imb/Encoder.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

constexpr const char* kTracking = "01234567094987654321";

struct BarsCase {
    const char* routing;
    const char* bars;
};

// The published reference examples of the barcode standard.
constexpr BarsCase kReference[] = {
    {"", "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
    {"01234", "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
    {"012345678", "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
    {"01234567891", "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
};

TEST(ImbEncoder, ReferenceExamples)
{
    for (const auto& c : kReference) {
        SCOPED_TRACE(c.routing);
        char buffer[imb::kBufferSize + 8];
        std::memset(buffer, 'x', sizeof buffer);
        ASSERT_EQ(imb::encodetr(kTracking, c.routing, buffer), imb::Ok);
        EXPECT_STREQ(buffer, c.bars);
        EXPECT_EQ(buffer[imb::kBufferSize], 'x') << "wrote past the 66-byte buffer";

        QString bars = QStringLiteral("old");
        ASSERT_EQ(imb::Encode(QString::fromLatin1(kTracking), QString::fromLatin1(c.routing), &bars), imb::Ok);
        EXPECT_EQ(bars, QString::fromLatin1(c.bars));
    }
}

// The routing ranges keep equal digits of different lengths apart, and the
// largest tracking and routing values still fit the 102 data bits.
TEST(ImbEncoder, DistinctAndExtremeValues)
{
    char zeros5[imb::kBufferSize], zeros9[imb::kBufferSize], none[imb::kBufferSize], max[imb::kBufferSize];
    ASSERT_EQ(imb::encodetr("00000000000000000000", "00000", zeros5), imb::Ok);
    ASSERT_EQ(imb::encodetr("00000000000000000000", "000000000", zeros9), imb::Ok);
    ASSERT_EQ(imb::encodetr("00000000000000000000", "", none), imb::Ok);
    EXPECT_STRNE(zeros5, zeros9);
    EXPECT_STRNE(zeros5, none);
    ASSERT_EQ(imb::encodetr("94999999999999999999", "99999999999", max), imb::Ok);
    EXPECT_EQ(std::strlen(max), 65u);
    EXPECT_EQ(std::strspn(max, "ADFT"), 65u);
}

struct BadCase {
    const char* name;
    const char* tracking;
    const char* routing;
    int result;
};

constexpr BadCase kBad[] = {
    {"19 tracking digits", "0123456709498765432", "", imb::TrackingBadLength},
    {"21 tracking digits", "012345670949876543210", "", imb::TrackingBadLength},
    {"empty tracking", "", "", imb::TrackingBadLength},
    {"second digit 5", "05234567094987654321", "", imb::TrackingBadDigit2},
    {"second digit 9", "09234567094987654321", "01234", imb::TrackingBadDigit2},
    {"letter in tracking", "0123456709498765432A", "", imb::TrackingNotDigits},
    {"space in tracking", "01234567 94987654321", "", imb::TrackingNotDigits},
    {"letter as second digit", "0A234567094987654321", "", imb::TrackingNotDigits},
    {"routing of 4", kTracking, "0123", imb::RoutingBadLength},
    {"routing of 6", kTracking, "012345", imb::RoutingBadLength},
    {"routing of 10", kTracking, "0123456789", imb::RoutingBadLength},
    {"routing of 12", kTracking, "012345678912", imb::RoutingBadLength},
    {"letter in routing", kTracking, "0123A", imb::RoutingNotDigits},
    {"dash in routing", kTracking, "01234-678", imb::RoutingNotDigits},
    {"tracking checked before routing", "0123", "01", imb::TrackingBadLength},
    {"null tracking", nullptr, "", imb::TrackingNull},
    {"null routing", kTracking, nullptr, imb::RoutingNull},
};

TEST(ImbEncoder, BadInputLeavesBufferEmpty)
{
    for (const auto& c : kBad) {
        SCOPED_TRACE(c.name);
        char buffer[imb::kBufferSize];
        std::memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(imb::encodetr(c.tracking, c.routing, buffer), c.result);
        EXPECT_EQ(buffer[0], '\0');

        if (c.tracking && c.routing) {
            QString bars = QStringLiteral("old");
            EXPECT_EQ(imb::Encode(QString::fromLatin1(c.tracking), QString::fromLatin1(c.routing), &bars), c.result);
            EXPECT_TRUE(bars.isEmpty());
        }
    }
    EXPECT_EQ(imb::encodetr(kTracking, "", nullptr), imb::BarBufferNull);
    EXPECT_EQ(imb::Encode(QString::fromLatin1(kTracking), QString(), nullptr), imb::BarBufferNull);
}

// Qt text can hold what a C string cannot: a NUL inside, or characters
// outside Latin-1. Neither may pass as a digit or shorten the code.
TEST(ImbEncoder, QtTextWithOddCharacters)
{
    QString bars = QStringLiteral("old");
    QString withNul = QString::fromLatin1(kTracking);
    withNul[19] = QChar(0);
    EXPECT_EQ(imb::Encode(withNul, QString(), &bars), imb::TrackingNotDigits);
    EXPECT_TRUE(bars.isEmpty());
    EXPECT_EQ(imb::Encode(QString::fromLatin1(kTracking), QStringLiteral("0123") + QChar(0x0661), &bars),
              imb::RoutingNotDigits);  // an Arabic-Indic one is not a digit here
    EXPECT_EQ(imb::Encode(QString::fromLatin1(kTracking) + QChar(0), QString(), &bars), imb::TrackingBadLength);
}

}  // namespace

// The two text scramblers: TEncrypt (stored passwords) and the letter shift of
// the per-form backup files.
#include "foundation/Encrypt.h"
#include "foundation/Vexa.h"

#include <gtest/gtest.h>

namespace {

QString Bytes(std::initializer_list<int> codes)
{
    QString text;
    for (int c : codes)
        text += QChar(char16_t(c));
    return text;
}

QString AllBytes()
{
    QString text;
    for (int c = 0; c < 256; ++c)
        text += QChar(char16_t(c));
    return text;
}

TEST(TEncrypt, FixedVectorsThatStoredPasswordsDependOn)
{
    // Master passwords already stored read back only while these hold.
    struct Case {
        const char* plain;
        const char* clientId;
        uint16_t key;
        QString scrambled;
    };
    const Case cases[] = {
        {"secret", "ACME01", 1240, Bytes({0x77, 0x48, 0xF5, 0x13, 0x3F, 0x29})},
        {"Pass 2014", "", 0, Bytes({0x50, 0xBB, 0xAD, 0x10, 0xD0, 0x21, 0x14, 0x82, 0xE0})},
        {"x", "Z", 90, Bytes({0x78})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Vexa::ClientIdHash(QString::fromLatin1(c.clientId)), c.key);
        TEncrypt e;
        e.SetKey(c.key);
        EXPECT_EQ(e.EncryptText(QString::fromLatin1(c.plain)), c.scrambled);
        EXPECT_EQ(e.DecryptText(c.scrambled), QString::fromLatin1(c.plain));
    }
}

TEST(TEncrypt, RoundTripsEveryByteUnderAnyKey)
{
    const QString texts[] = {QString(), QStringLiteral("a"), QStringLiteral("  padded  "), AllBytes(),
                             QString(255, QLatin1Char('z'))};
    for (uint16_t key : {uint16_t(0), uint16_t(1), uint16_t(1240), uint16_t(0x8000), uint16_t(0xFFFF)}) {
        TEncrypt e;
        e.SetKey(key);
        for (const QString& text : texts) {
            const QString scrambled = e.EncryptText(text);
            EXPECT_EQ(scrambled.size(), text.size());
            EXPECT_EQ(e.DecryptText(scrambled), text) << "key " << key;
        }
    }
}

TEST(TEncrypt, OutStringFollowsModeKeyAndInString)
{
    TEncrypt e;
    EXPECT_EQ(e.Mode(), TEncrypt::MODE_ENCRYPT);
    EXPECT_EQ(e.Key(), TEncrypt::kDefaultKey);
    EXPECT_FALSE(e.InString().isEmpty());

    e.SetKey(Vexa::ClientIdHash(QStringLiteral("ACME01")));
    e.SetInString(QStringLiteral("secret"));
    const QString stored = e.OutString();
    EXPECT_EQ(stored, Bytes({0x77, 0x48, 0xF5, 0x13, 0x3F, 0x29}));

    // Writing OutString changes nothing: it is always computed.
    e.SetOutString(QStringLiteral("ignored"));
    EXPECT_EQ(e.OutString(), stored);

    e.SetMode(TEncrypt::MODE_DECRYPT);
    e.SetInString(stored);
    EXPECT_EQ(e.OutString(), QStringLiteral("secret"));
    e.SetKey(Vexa::ClientIdHash(QStringLiteral("ACME02")));
    EXPECT_NE(e.OutString(), QStringLiteral("secret"));
}

TEST(TEncrypt, CharacterOutsideTheByteRangeReadsAsQuestionMark)
{
    TEncrypt e;
    EXPECT_EQ(e.EncryptText(QStringLiteral("p\u20ACss")), e.EncryptText(QStringLiteral("p?ss")));
}

TEST(VexaScramblers, ClientIdHashIgnoresCaseAndOuterBlanks)
{
    EXPECT_EQ(Vexa::ClientIdHash(QStringLiteral("acme01 ")), Vexa::ClientIdHash(QStringLiteral("ACME01")));
    EXPECT_EQ(Vexa::ClientIdHash(QStringLiteral(" Abc")), 65 * 1 + 66 * 2 + 67 * 3);
    EXPECT_EQ(Vexa::ClientIdHash(QString()), 0);
    // The sum wraps at 16 bits.
    EXPECT_EQ(Vexa::ClientIdHash(QString(400, QLatin1Char('Z'))), (90 * 400 * 401 / 2) % 65536);
}

TEST(VexaScramblers, ShiftEncodeAndDecode)
{
    struct Case {
        QString plain;
        uint8_t key;
        QString encoded;
    };
    const Case cases[] = {
        {QString(), 7, QString()},
        // Blanks are encoded, not trimmed away.
        {QStringLiteral("   "), 7, Bytes({32 + 7 + 1, 32 + 7 + 2, 32 + 7 + 3})},
        // The same letter at two positions gives two characters.
        {QStringLiteral("AA"), 3, QStringLiteral("EF")},
        {QStringLiteral("SSN"), 0, Bytes({'S' + 1, 'S' + 2, 'N' + 3})},
        // Codes wrap within one byte.
        {Bytes({255, 254}), 1, Bytes({1, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain.toStdString());
        EXPECT_EQ(Vexa::ShiftEncode(c.plain, c.key), c.encoded);
        EXPECT_EQ(Vexa::ShiftDecode(c.encoded, c.key), c.plain);
    }
    for (int key : {0, 1, 99, 255}) {
        EXPECT_EQ(Vexa::ShiftDecode(Vexa::ShiftEncode(AllBytes(), uint8_t(key)), uint8_t(key)), AllBytes());
        const QByteArray raw = AllBytes().toLatin1();
        EXPECT_EQ(Vexa::ShiftDecode(Vexa::ShiftEncode(raw, uint8_t(key)), uint8_t(key)), raw);
    }
}

}  // namespace

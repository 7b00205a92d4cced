// Text files go out in Windows-1252: ASCII as it is, the Latin-1 letters as
// themselves, the code page's own characters of 0x80-0x9F at their bytes and
// anything else as "?", wherever in the line the character stands.
#include "common/Cp1252Cases.h"
#include "platform/rtl/Cp1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1252, EveryCharacterAtEveryPlaceOfTheRecord)
{
    struct Case {
        char16_t ch;
        char byte;
    };
    const Case cases[] = {
        {u'A', 'A'},       {u'~', '~'},       {u'\u00D1', '\xD1'}, {u'\u00FF', '\xFF'}, {u'\u20AC', '\x80'},
        {u'\u2019', '\x92'}, {u'\u0178', '\x9F'}, {u'\u0080', '?'},   {u'\u0100', '?'},    {u'\u4E2D', '?'},
        {u'\uFFFD', '?'},   {u'\u8000', '?'},
    };
    // Records of every length up to a few blocks of eight, with the
    // character at every place: the fast ASCII path must hand over to the
    // careful one exactly where the first other character stands.
    for (const Case& c : cases) {
        for (int length = 1; length <= 27; ++length) {
            for (int at = 0; at < length; ++at) {
                QString text(length, QLatin1Char('x'));
                text[at] = QChar(c.ch);
                QByteArray expected(length, 'x');
                expected[at] = c.byte;
                QByteArray bytes("left over from the last record");
                cp1252::Encode(text, bytes);
                ASSERT_EQ(bytes, expected) << int(c.ch) << " at " << at << " of " << length;
            }
        }
    }
    QByteArray bytes("old");
    cp1252::Encode(QString(), bytes);
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(Cp1252, ReadsBackWhatItWrites)
{
    QString text;
    for (char16_t ch = 0x20; ch <= 0xFF; ++ch)
        if (ch < 0x80 || ch >= 0xA0)
            text += QChar(ch);
    text += QStringLiteral("\u20AC\u201A\u0192\u2122\u017E");
    QByteArray bytes;
    cp1252::Encode(text, bytes);
    EXPECT_EQ(cp1252::Decode(bytes), text);
}

}  // namespace

namespace {

// Each byte alone, and the sample of all of them, both ways. The toolkit's
// own codecs are not asked: without the code page they would read
// 0x80-0x9F as control characters.
TEST(Cp1252, TableOfBytesBothWays)
{
    for (const testsupport::Cp1252Case& c : testsupport::kCp1252Cases) {
        EXPECT_EQ(cp1252::Decode(QByteArray(1, c.byte)), QString(QChar(c.ch))) << int(uchar(c.byte));
        EXPECT_EQ(cp1252::Encode(QString(QChar(c.ch))), QByteArray(1, c.byte)) << int(uchar(c.byte));
    }
    EXPECT_EQ(cp1252::Decode(testsupport::Cp1252Sample()), testsupport::Cp1252SampleText());
    EXPECT_EQ(cp1252::Encode(testsupport::Cp1252SampleText()), testsupport::Cp1252Sample());
    EXPECT_EQ(cp1252::Decode(QByteArray()), QString());
}

}  // namespace

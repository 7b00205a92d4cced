// Filing records go out in Windows-1252: ASCII as it is, the Latin-1 letters
// as themselves, the code page's own characters of 0x80-0x9F at their bytes
// and anything else as "?", wherever in the record the character stands.
#include "efile/Cp1252.h"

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
                Cp1252::FromText(text, bytes);
                ASSERT_EQ(bytes, expected) << int(c.ch) << " at " << at << " of " << length;
            }
        }
    }
    QByteArray bytes("old");
    Cp1252::FromText(QString(), bytes);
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
    Cp1252::FromText(text, bytes);
    EXPECT_EQ(Cp1252::ToText(bytes), text);
}

}  // namespace

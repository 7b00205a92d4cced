// A text file is UTF-8 when it starts with the mark, or when every byte of
// it is valid UTF-8 and some character takes more than one; any other file
// is Windows-1252, as the program has always read it.
#include "platform/rtl/TextEncoding.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace textencoding_test {
namespace {

using textencoding::Encoding;

struct Case {
    const char* what;
    QByteArray bytes;
    Encoding expected;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"plain ASCII", "JOSE MULLER,123456789\r\n", Encoding::Windows1252},
        {"empty", "", Encoding::Windows1252},
        {"Windows-1252 letters", "JOS\xC9 M\xDCLLER-\x8CSTR\xD6M\r\n", Encoding::Windows1252},
        {"UTF-8 letters", "JOS\xC3\x89 M\xC3\x9CLLER-\xC5\x92STR\xC3\x96M\r\n", Encoding::Utf8},
        {"UTF-8 of three and four bytes", "\xE2\x82\xAC 5, \xF0\x9F\x98\x80", Encoding::Utf8},
        {"the mark before ASCII", "\xEF\xBB\xBFJOSE", Encoding::Utf8},
        {"the mark alone", "\xEF\xBB\xBF", Encoding::Utf8},
        // The mark says UTF-8, whatever follows.
        {"the mark before a byte that is not UTF-8", "\xEF\xBB\xBFJOS\xC9", Encoding::Utf8},
        {"UTF-8 with one Windows-1252 line", "JOS\xC3\x89\r\nJOS\xC9\r\n", Encoding::Windows1252},
        {"a character cut off at the end", "JOS\xC3", Encoding::Windows1252},
        {"a lead byte followed by ASCII", "JOS\xC3X", Encoding::Windows1252},
        {"a stray continuation byte", "JOS\x89", Encoding::Windows1252},
        {"an overlong form", "\xC0\xAF", Encoding::Windows1252},
        {"an overlong form of three bytes", "\xE0\x80\xAF", Encoding::Windows1252},
        {"a surrogate", "\xED\xA0\x80", Encoding::Windows1252},
        {"past U+10FFFF", "\xF4\x90\x80\x80", Encoding::Windows1252},
        {"a byte UTF-8 never uses", "A\xFF", Encoding::Windows1252},
        {"half a mark", "\xEF\xBB", Encoding::Windows1252},
    };
    return cases;
}

TEST(TextEncoding, AFileIsUtf8OnlyByItsMarkOrWhenItIsValidUtf8ThatHoldsMoreThanAscii)
{
    for (const Case& c : Cases())
        EXPECT_EQ(textencoding::EncodingOf(c.bytes), c.expected) << c.what;
}

// Given a piece at a time, cut anywhere (inside a character, inside the
// mark), and long enough for the eight-byte steps, the bytes tell the same.
TEST(TextEncoding, PiecesCutAnywhereTellTheSame)
{
    for (const Case& c : Cases()) {
        const QByteArray bytes = c.bytes + QByteArray(21, 'x') + c.bytes.mid(textencoding::MarkLength(c.bytes));
        const Encoding whole = textencoding::EncodingOf(bytes);
        for (qsizetype cut = 0; cut <= bytes.size(); ++cut) {
            for (qsizetype second = cut; second <= bytes.size(); second += 3) {
                textencoding::EncodingCheck check;
                check.Add(QByteArrayView(bytes).first(cut));
                check.Add(QByteArrayView(bytes).sliced(cut, second - cut));
                check.Add(QByteArrayView(bytes).sliced(second));
                ASSERT_EQ(check.Result(), whole) << c.what << " cut at " << cut << " and " << second;
            }
        }
    }
}

// A device is read from where it stands and put back there.
TEST(TextEncoding, ADeviceIsToldFromItsPositionAndLeftThere)
{
    for (const Case& c : Cases()) {
        QBuffer device;
        device.setData("\xC9\xC9" + c.bytes);  // Windows-1252 bytes before the position are not looked at
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        ASSERT_TRUE(device.seek(2));
        EXPECT_EQ(textencoding::EncodingOf(device), c.expected) << c.what;
        EXPECT_EQ(device.pos(), 2);
    }
}

TEST(TextEncoding, TextIsDecodedAndEncodedInEitherEncoding)
{
    const QString name = QString::fromUtf8("JOS\u00C9 M\u00DCLLER-\u0152STR\u00D6M");
    const QByteArray windows("JOS\xC9 M\xDCLLER-\x8CSTR\xD6M");
    const QByteArray utf8 = name.toUtf8();
    EXPECT_EQ(textencoding::Decode(windows, Encoding::Windows1252), name);
    EXPECT_EQ(textencoding::Decode(utf8, Encoding::Utf8), name);
    EXPECT_EQ(textencoding::Encode(name, Encoding::Windows1252), windows);
    EXPECT_EQ(textencoding::Encode(name, Encoding::Utf8), utf8);
    EXPECT_EQ(textencoding::MarkLength("\xEF\xBB\xBFJ"), 3);
    EXPECT_EQ(textencoding::MarkLength("\xEF\xBB"), 0);

    // A piece may end inside a character: the decoder carries it to the next.
    for (qsizetype cut = 0; cut <= utf8.size(); ++cut) {
        textencoding::Decoder decode(Encoding::Utf8);
        QString text = decode(QByteArrayView(utf8).first(cut));
        text += decode(QByteArrayView(utf8).sliced(cut));
        ASSERT_EQ(text, name) << "cut at " << cut;
    }
    textencoding::Decoder decode(Encoding::Windows1252);
    EXPECT_EQ(decode(windows), name);
}

}  // namespace
}  // namespace textencoding_test

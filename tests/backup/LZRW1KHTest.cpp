// The legacy block decoder, case by case from the definition of its items:
// flag byte 0x80 = stored; otherwise 16-bit control words (high byte first,
// highest bit first), 0 = literal byte, 1 = reference: offset = b1 * 16 + b2 >> 4;
// offset > 0 copies (b2 & 15) + 3 bytes from offset back; offset 0 is a run of
// (b2 & 15) * 256 + b3 + 16 copies of b4.
#include "backup/LZRW1KH.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <vector>

namespace {

QByteArray Hex(const char* text) { return QByteArray::fromHex(text); }

QByteArray Expand(const QByteArray& block)
{
    std::vector<uint8_t> out(LZRW1KH::kBufferSize);
    const int n = LZRW1KH::Decompression(reinterpret_cast<const uint8_t*>(block.constData()), out.data(),
                                         uint16_t(block.size()));
    if (n < 0)
        return QByteArray("<corrupt>");
    return QByteArray(reinterpret_cast<const char*>(out.data()), n);
}

struct Case {
    const char* what;
    QByteArray block;
    QByteArray expected;
};

TEST(LZRW1KH, ExpandsEveryKindOfItem)
{
    const QByteArray literals16 = "ABCDEFGHIJKLMNOP";
    const Case cases[] = {
        {"stored block of the flag alone", Hex("80"), {}},
        {"stored block", Hex("80414243"), "ABC"},
        {"literal then copy offset 1 length 3", Hex("00") + Hex("4000") + "A" + Hex("0010"), "AAAA"},
        {"copy of length 18 overlapping itself", Hex("00") + Hex("2000") + "AB" + Hex("002F"),
         QByteArray("AB").repeated(10)},
        {"copy from further back", Hex("00") + Hex("1000") + "XYZ" + Hex("0030"), "XYZXYZ"},
        {"longest run", Hex("00") + Hex("8000") + Hex("000FFF41"), QByteArray(4111, 'A')},
        {"shortest run", Hex("00") + Hex("8000") + Hex("00000041"), QByteArray(16, 'A')},
        {"run after literals", Hex("00") + Hex("2000") + "hi" + Hex("00000A2E"), "hi" + QByteArray(26, '.')},
        {"control word 0000 and 16 literals", Hex("00") + Hex("0000") + literals16, literals16},
        {"next control word taken after 16 items", Hex("00") + Hex("0000") + literals16 + Hex("8000") + Hex("0011"),
         literals16 + "PPPP"},
        {"block ends inside a control word", Hex("00") + Hex("0000") + "xy", "xy"},
        {"block ends right after a control word", Hex("00") + Hex("0000") + literals16 + Hex("FFFF"), literals16},
        {"any flag other than 0x80 means compressed", Hex("01") + Hex("0000") + "z", "z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.block), c.expected) << c.what;
}

TEST(LZRW1KH, RefusesBlocksThatReachOutsideTheirAreas)
{
    std::vector<uint8_t> small(8);
    const QByteArray run = Hex("00") + Hex("8000") + Hex("00000041");
    EXPECT_EQ(LZRW1KH::Decompression(reinterpret_cast<const uint8_t*>(run.constData()), small.data(),
                                     uint16_t(run.size()), int(small.size())),
              LZRW1KH::kCorrupt);
    const Case cases[] = {
        {"copy before the start of the output", Hex("00") + Hex("8000") + Hex("0010"), "<corrupt>"},
        {"copy reaching one byte too far back", Hex("00") + Hex("4000") + "A" + Hex("0020"), "<corrupt>"},
        {"reference cut off by the end", Hex("00") + Hex("8000") + Hex("00"), "<corrupt>"},
        {"run cut off by the end", Hex("00") + Hex("8000") + Hex("000F"), "<corrupt>"},
        {"runs past the output area", Hex("00") + Hex("FF00") + Hex("000FFF41").repeated(8), "<corrupt>"},
        {"control word cut off", Hex("00") + Hex("00"), "<corrupt>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.block), c.expected) << c.what;
}

}  // namespace

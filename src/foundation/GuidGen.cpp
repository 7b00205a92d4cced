#include "foundation/GuidGen.h"

#include "platform/sys/Services.h"

#include <cstring>

namespace GuidGen {

void CreateRandomGuid(TGuid& guid)
{
    guid = TGuid();
    uint8_t bytes[16];
    sys::RandomBytes(bytes, sizeof bytes);
    // Byte 8 opens the fourth group (variant 10xx); byte 7 is the high byte of
    // the third group as the structure lies in memory (version 4).
    bytes[8] = (bytes[8] & 63) | 128;
    bytes[7] = (bytes[7] & 15) | 64;
    guid.D1 = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    guid.D2 = uint16_t(bytes[4] | bytes[5] << 8);
    guid.D3 = uint16_t(bytes[6] | bytes[7] << 8);
    std::memcpy(guid.D4, bytes + 8, 8);
}

namespace {

// The text form, with its braces and dashes or without them.
QString GuidText(const TGuid& guid, bool marked)
{
    // Written digit by digit: an import gives every one of its returns a new
    // identifier, and building the text from numbers cost as much as a row.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char16_t text[38];
    int at = 0;
    const auto hex = [&](uint64_t value, int digits) {
        for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
            text[at++] = char16_t(kDigits[(value >> shift) & 15]);
    };
    const auto mark = [&](char16_t c) {
        if (marked)
            text[at++] = c;
    };
    mark(u'{');
    hex(guid.D1, 8);
    mark(u'-');
    hex(guid.D2, 4);
    mark(u'-');
    hex(guid.D3, 4);
    mark(u'-');
    hex(guid.D4[0], 2);
    hex(guid.D4[1], 2);
    mark(u'-');
    for (int i = 2; i < 8; ++i)
        hex(guid.D4[i], 2);
    mark(u'}');
    return QString(reinterpret_cast<const QChar*>(text), at);
}

}  // namespace

QString GuidToString(const TGuid& guid) { return GuidText(guid, true); }

QString GuidToDigits(const TGuid& guid) { return GuidText(guid, false); }

}  // namespace GuidGen

#include "platform/imb/Encoder.h"

#include <QByteArray>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace imb {
namespace {

constexpr int kTrackingDigits = 20;
constexpr int kDataBytes = 13;       // 102 data bits, right-aligned
constexpr int kCodewords = 10;       // and as many characters, A to J
constexpr unsigned kCharMask = 0x1FFF;

using DataBytes = std::array<uint8_t, kDataBytes>;

constexpr unsigned Reverse13(unsigned value)
{
    unsigned reverse = 0;
    for (int bit = 0; bit < 13; ++bit) {
        reverse = (reverse << 1) | (value & 1);
        value >>= 1;
    }
    return reverse;
}

// The N-of-13 character tables are defined by the order in which this walk
// finds them: each asymmetric pattern is followed by its mirror image from the
// front, the symmetric ones fill the table from the back.
template <int N, int Length>
constexpr std::array<uint16_t, Length> MakeNof13Table()
{
    std::array<uint16_t, Length> table{};
    int lower = 0;
    int upper = Length - 1;
    for (unsigned count = 0; count < 8192; ++count) {
        if (std::popcount(count) != N)
            continue;
        const unsigned reverse = Reverse13(count);
        if (reverse < count)
            continue;  // the pair was placed when its smaller half came by
        if (reverse == count) {
            table[upper--] = static_cast<uint16_t>(count);
        } else {
            table[lower++] = static_cast<uint16_t>(count);
            table[lower++] = static_cast<uint16_t>(reverse);
        }
    }
    if (lower != upper + 1)
        throw "N-of-13 table does not fill exactly";  // stops the compile
    return table;
}

constexpr auto kTable5of13 = MakeNof13Table<5, 1287>();
constexpr auto kTable2of13 = MakeNof13Table<2, 78>();

// Which character bit each bar shows below (descender) and above (ascender)
// the tracker, bar 1 at the left.
struct BarBits {
    char descChar;
    uint8_t descBit;
    char ascChar;
    uint8_t ascBit;
};

constexpr std::array<BarBits, kBarCount> kBars = {{
    {'H',  2, 'E',  3}, {'B', 10, 'A',  0}, {'J', 12, 'C',  8}, {'F',  5, 'G', 11},  // bars 1-4
    {'I',  9, 'D',  1}, {'A',  1, 'F', 12}, {'C',  5, 'B',  8}, {'E',  4, 'J', 11},  // bars 5-8
    {'G',  3, 'I', 10}, {'D',  9, 'H',  6}, {'F', 11, 'B',  4}, {'I',  5, 'C', 12},  // bars 9-12
    {'J', 10, 'A',  2}, {'H',  1, 'G',  7}, {'D',  6, 'E',  9}, {'A',  3, 'I',  6},  // bars 13-16
    {'G',  4, 'C',  7}, {'B',  1, 'J',  9}, {'H', 10, 'F',  2}, {'E',  0, 'D',  8},  // bars 17-20
    {'G',  2, 'A',  4}, {'I', 11, 'B',  0}, {'J',  8, 'D', 12}, {'C',  6, 'H',  7},  // bars 21-24
    {'F',  1, 'E', 10}, {'B', 12, 'G',  9}, {'H',  3, 'I',  0}, {'F',  8, 'J',  7},  // bars 25-28
    {'E',  6, 'C', 10}, {'D',  4, 'A',  5}, {'I',  4, 'F',  7}, {'H', 11, 'B',  9},  // bars 29-32
    {'G',  0, 'J',  6}, {'A',  6, 'E',  8}, {'C',  1, 'D',  2}, {'F',  9, 'I', 12},  // bars 33-36
    {'E', 11, 'G',  1}, {'J',  5, 'H',  4}, {'D',  3, 'B',  2}, {'A',  7, 'C',  0},  // bars 37-40
    {'B',  3, 'E',  1}, {'G', 10, 'D',  5}, {'I',  7, 'J',  4}, {'C', 11, 'F',  6},  // bars 41-44
    {'A',  8, 'H', 12}, {'E',  2, 'I',  1}, {'F', 10, 'D',  0}, {'J',  3, 'A',  9},  // bars 45-48
    {'G',  5, 'C',  4}, {'H',  8, 'B',  7}, {'F',  0, 'E',  5}, {'C',  3, 'A', 10},  // bars 49-52
    {'G', 12, 'J',  2}, {'D', 11, 'B',  6}, {'I',  8, 'H',  9}, {'F',  4, 'A', 11},  // bars 53-56
    {'B',  5, 'C',  2}, {'J',  1, 'E', 12}, {'I',  3, 'G',  6}, {'H',  0, 'D',  7},  // bars 57-60
    {'E',  7, 'H',  5}, {'A', 12, 'B', 11}, {'C',  9, 'J',  0}, {'G',  8, 'F',  3},  // bars 61-64
    {'D', 10, 'I',  2},                                                              // bar 65
}};

bool AllDigits(std::string_view text)
{
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

int Validate(std::string_view tracking, std::string_view routing)
{
    if (tracking.size() != kTrackingDigits)
        return TrackingBadLength;
    if (!AllDigits(tracking))
        return TrackingNotDigits;
    if (tracking[1] > '4')
        return TrackingBadDigit2;
    const auto length = routing.size();
    if (length != 0 && length != 5 && length != 9 && length != 11)
        return RoutingBadLength;
    if (!AllDigits(routing))
        return RoutingNotDigits;
    return Ok;
}

void MultiplyAdd(DataBytes& data, unsigned multiplier, unsigned addend)
{
    unsigned carry = addend;
    for (int i = kDataBytes - 1; i >= 0; --i) {
        const unsigned value = data[i] * multiplier + carry;
        data[i] = static_cast<uint8_t>(value & 0xFF);
        carry = value >> 8;
    }
}

unsigned DivideWithRemainder(DataBytes& data, unsigned divisor)
{
    unsigned remainder = 0;
    for (auto& byte : data) {
        const unsigned value = (remainder << 8) | byte;
        byte = static_cast<uint8_t>(value / divisor);
        remainder = value % divisor;
    }
    return remainder;
}

// The routing code as a number: each length gets its own range, so that
// "", "00000" and "000000000" stay apart.
uint64_t RoutingValue(std::string_view routing)
{
    uint64_t value = 0;
    for (char c : routing)
        value = value * 10 + static_cast<unsigned>(c - '0');
    switch (routing.size()) {
    case 5: return value + 1;
    case 9: return value + 100000 + 1;
    case 11: return value + 1000000000 + 100000 + 1;
    default: return 0;
    }
}

DataBytes BinaryData(std::string_view tracking, std::string_view routing)
{
    DataBytes data{};
    uint64_t routingValue = RoutingValue(routing);
    for (int i = kDataBytes - 1; i >= 0 && routingValue != 0; --i) {
        data[i] = static_cast<uint8_t>(routingValue & 0xFF);
        routingValue >>= 8;
    }
    MultiplyAdd(data, 10, static_cast<unsigned>(tracking[0] - '0'));
    MultiplyAdd(data, 5, static_cast<unsigned>(tracking[1] - '0'));
    for (int i = 2; i < kTrackingDigits; ++i)
        MultiplyAdd(data, 10, static_cast<unsigned>(tracking[i] - '0'));
    return data;
}

// 11-bit CRC over the 102 data bits, most significant first; the two unused
// top bits of the first byte are skipped.
unsigned FrameCheckSequence(const DataBytes& data)
{
    constexpr unsigned kPolynomial = 0x0F35;
    unsigned fcs = 0x07FF;
    auto feed = [&fcs](unsigned bits, int first) {
        for (int bit = first; bit < 8; ++bit) {
            if ((fcs ^ bits) & 0x0400)
                fcs = (fcs << 1) ^ kPolynomial;
            else
                fcs <<= 1;
            fcs &= 0x07FF;
            bits <<= 1;
        }
    };
    feed(static_cast<unsigned>(data[0]) << 5, 2);
    for (int i = 1; i < kDataBytes; ++i)
        feed(static_cast<unsigned>(data[i]) << 3, 0);
    return fcs;
}

void EncodeValid(std::string_view tracking, std::string_view routing, char* bars)
{
    DataBytes data = BinaryData(tracking, routing);
    const unsigned fcs = FrameCheckSequence(data);

    // Codeword J takes the remainder by 636, I back to B by 1365, A the rest.
    std::array<unsigned, kCodewords> codewords{};
    codewords[9] = DivideWithRemainder(data, 636);
    for (int i = 8; i >= 1; --i)
        codewords[i] = DivideWithRemainder(data, 1365);
    codewords[0] = DivideWithRemainder(data, 1365);  // below 659 for valid input
    codewords[9] *= 2;  // J's low bit marks the orientation
    if (fcs & 0x0400)
        codewords[0] += 659;

    std::array<unsigned, kCodewords> characters{};
    for (int i = 0; i < kCodewords; ++i) {
        const unsigned cw = codewords[i];
        unsigned ch = cw < kTable5of13.size() ? kTable5of13[cw] : kTable2of13[cw - kTable5of13.size()];
        if (fcs & (1u << i))
            ch = ~ch & kCharMask;
        characters[i] = ch;
    }

    for (int bar = 0; bar < kBarCount; ++bar) {
        const BarBits& b = kBars[bar];
        const bool descender = (characters[b.descChar - 'A'] >> b.descBit) & 1;
        const bool ascender = (characters[b.ascChar - 'A'] >> b.ascBit) & 1;
        bars[bar] = descender ? (ascender ? 'F' : 'D') : (ascender ? 'A' : 'T');
    }
    bars[kBarCount] = '\0';
}

}  // namespace

int encodetr(const char* tracking, const char* routing, char* buffer)
{
    if (!buffer)
        return BarBufferNull;
    buffer[0] = '\0';
    if (!tracking)
        return TrackingNull;
    if (!routing)
        return RoutingNull;
    // Reading one past the longest valid length is enough to tell "too long".
    const std::string_view trackingText(tracking, strnlen(tracking, kTrackingDigits + 1));
    const std::string_view routingText(routing, strnlen(routing, 12));
    if (const int result = Validate(trackingText, routingText); result != Ok)
        return result;
    EncodeValid(trackingText, routingText, buffer);
    return Ok;
}

int Encode(const QString& tracking, const QString& routing, QString* bars)
{
    if (!bars)
        return BarBufferNull;
    bars->clear();
    // Anything outside Latin-1 becomes '?', and an embedded NUL stays a
    // character, so both are refused as non-digits rather than cut off.
    const QByteArray trackingBytes = tracking.toLatin1();
    const QByteArray routingBytes = routing.toLatin1();
    const std::string_view trackingText(trackingBytes.constData(), static_cast<size_t>(trackingBytes.size()));
    const std::string_view routingText(routingBytes.constData(), static_cast<size_t>(routingBytes.size()));
    if (const int result = Validate(trackingText, routingText); result != Ok)
        return result;
    char buffer[kBufferSize];
    EncodeValid(trackingText, routingText, buffer);
    *bars = QString::fromLatin1(buffer, kBarCount);
    return Ok;
}

}  // namespace imb

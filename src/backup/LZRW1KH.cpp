#include "backup/LZRW1KH.h"

#include <cstring>

namespace LZRW1KH {

namespace {
constexpr uint8_t kStoredFlag = 0x80;
}

int Decompression(const uint8_t* source, uint8_t* dest, uint16_t sourceSize, int destCapacity)
{
    const int n = sourceSize;
    if (n == 0)
        return 0;
    if (source[0] == kStoredFlag) {
        if (n - 1 > destCapacity)
            return kCorrupt;
        std::memcpy(dest, source + 1, static_cast<size_t>(n - 1));
        return n - 1;
    }
    if (n < 3)
        return kCorrupt;

    int in = 3;
    int out = 0;
    unsigned control = (unsigned(source[1]) << 8) | source[2];
    int bitsLeft = 16;
    while (in < n) {
        if (bitsLeft == 0) {
            if (in + 2 > n)
                return kCorrupt;
            control = (unsigned(source[in]) << 8) | source[in + 1];
            in += 2;
            bitsLeft = 16;
            // A block may end right after a control word: its bits then produce nothing.
            if (in >= n)
                break;
        }
        if ((control & 0x8000) == 0) {
            if (out >= destCapacity)
                return kCorrupt;
            dest[out++] = source[in++];
        } else {
            if (in + 2 > n)
                return kCorrupt;
            const int offset = (int(source[in]) << 4) | (source[in + 1] >> 4);
            if (offset != 0) {
                const int length = (source[in + 1] & 0x0F) + 3;
                if (offset > out || out + length > destCapacity)
                    return kCorrupt;
                // Byte by byte, so that a copy overlapping its own output repeats it.
                for (int i = 0; i < length; ++i, ++out)
                    dest[out] = dest[out - offset];
                in += 2;
            } else {
                if (in + 4 > n)
                    return kCorrupt;
                const int count = ((source[in + 1] & 0x0F) << 8) + source[in + 2] + 16;
                if (out + count > destCapacity)
                    return kCorrupt;
                std::memset(dest + out, source[in + 3], static_cast<size_t>(count));
                out += count;
                in += 4;
            }
        }
        control = (control << 1) & 0xFFFF;
        --bitsLeft;
    }
    return out;
}

}  // namespace LZRW1KH

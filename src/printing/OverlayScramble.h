#pragma once
// PCL overlay files are stored scrambled: every byte but CR and LF is kept
// increased by one fixed shift (modulo 256), and a stored byte 26 ends the
// file. The printer object unscrambles them as it sends; the form generator
// scrambles them when it writes them, and refuses a byte whose shifted value
// would read back as CR, LF or the end mark.
#include <QByteArray>

namespace overlay {

inline constexpr unsigned char kShift = 0x2B;
inline constexpr unsigned char kEndMark = 26;

// The byte as stored; false when it cannot be stored (its shifted value would
// be CR, LF or the end mark, so it would not read back as itself).
inline bool ScrambleByte(unsigned char plain, unsigned char& stored)
{
    if (plain == 13 || plain == 10) {
        stored = plain;
        return true;
    }
    stored = static_cast<unsigned char>(plain + kShift);
    return stored != 13 && stored != 10 && stored != kEndMark;
}

// The stored byte back as sent (CR and LF unchanged).
inline unsigned char UnscrambleByte(unsigned char stored, unsigned char shift = kShift)
{
    if (stored == 13 || stored == 10)
        return stored;
    return static_cast<unsigned char>(stored - shift);
}

}  // namespace overlay

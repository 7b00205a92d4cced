#pragma once
// The soft fonts sent to a PCL laser printer once per session: seven
// fixed-pitch bitmap fonts drawn from Liberation Mono at 300 dots per inch,
// in the PCL 5 soft-font download format. The overlays select them by their
// font IDs. The stream is made on first use and kept.
#include <QByteArray>
#include <array>

namespace SoftFonts {

struct FontFace {
    int id;
    double points;
    bool bold;
    bool eightBit;  // codes 32-127 and 160-255 (Windows Latin 1); else 32-127
};

inline constexpr std::array<FontFace, 7> kFonts = {{
    {0, 6, false, false},
    {1, 7, false, false},
    {2, 8, false, false},
    {3, 8, true, false},
    {4, 10, false, false},
    {5, 10, true, false},
    {6, 12, false, true},
}};

// The whole download: a reset, each font made permanent, a reset.
const QByteArray& Stream();

}  // namespace SoftFonts

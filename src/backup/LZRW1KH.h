#pragma once
// Expansion of the blocks of older archives (content marker "ECS"): LZRW1
// with 16-bit control words, 12-bit back references and runs. The program
// only reads such blocks; it has no encoder.
#include <cstdint>

namespace LZRW1KH {

// The size of the areas a legacy block is read into and expanded into.
constexpr int kBufferSize = 32783;

// Result of Decompression for a block that cannot be expanded: a reference
// before the start of the output, an expansion past the output area, or an
// item cut off by the end of the block.
constexpr int kCorrupt = -1;

// Expands the block of sourceSize bytes at source into dest, which holds
// destCapacity bytes. Returns the number of bytes written, or kCorrupt.
// A block whose first byte is 0x80 is stored: its other bytes are the output.
int Decompression(const uint8_t* source, uint8_t* dest, uint16_t sourceSize,
                  int destCapacity = kBufferSize);

}  // namespace LZRW1KH

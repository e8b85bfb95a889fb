// The two bitmap fonts of the machine, in code-page-437 order, one byte a glyph row, the leftmost
// pixel in the high bit: 8x8 for the graphics library's default font, 8x16 for the console.
// Generated at build time from the VGA console fonts.
#pragma once

#include <cstdint>

namespace pc {

extern const uint8_t kFont8x8[256][8];
extern const uint8_t kFont8x16[256][16];

}  // namespace pc

// PNG files as the project writes them: 8-bit indexed pictures (the screen, its shots) and 8-bit
// RGBA pictures (the icons). The chunks are written here, the image data goes into a zlib stream
// (zlib_stream.h).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/support/colour.h"
#include "platform/support/zlib_stream.h"

namespace pc {

// `index` holds width * height colour numbers row by row, `palette` the colour each shows.
// Empty when the image data cannot be compressed.
std::string IndexedPng(int width, int height, const uint8_t* index, std::span<const Rgb8> palette);

// `rgba` holds width * height pixels of four bytes, row by row. Empty as above.
std::string RgbaPng(int width, int height, const uint8_t* rgba, Packing packing);

}  // namespace pc

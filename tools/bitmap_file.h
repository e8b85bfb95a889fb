// A 4-bit uncompressed Windows bitmap, field by field: the picture generator writes the game's
// pictures with it, and the tests build pictures with it, spoiling any one field they like.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/machine/screen_picture.h"

namespace tools {

using BitmapEntry = std::array<uint8_t, 4>;  // blue, green, red, reserved
using BitmapPalette = std::array<BitmapEntry, 16>;

// The palette's entries as the file stores them.
BitmapPalette ToBitmapPalette(const std::array<pc::Rgb8, 16>& colours);

// The bytes of a stored row of `width` 4-bit pixels: padded to a multiple of 4.
int32_t RowLength(int32_t width);

struct BitmapFile {
  uint16_t type = 0x4D42;  // "BM"
  uint32_t file_size = 0;
  uint16_t reserved1 = 0;
  uint16_t reserved2 = 0;
  int32_t width = 8;
  int32_t height = 1;
  uint16_t planes = 1;
  uint16_t bit_count = 4;
  uint32_t compression = 0;
  uint32_t image_size = 0;
  int32_t x_pixels_per_metre = 0;
  int32_t y_pixels_per_metre = 0;
  uint32_t colours_used = 0;
  uint32_t colours_important = 0;
  BitmapPalette palette = ToBitmapPalette(pc::DefaultColours());
  std::vector<uint8_t> rows;  // as stored: bottom row first, padded

  // Stored rows from a pixel function of the picture's (x, y), y = 0 at the top; padding 0.
  BitmapFile& Paint(const std::function<uint8_t(int, int)>& colour);
  // Sets the sizes and counts that a complete file states.
  BitmapFile& Complete();

  std::vector<uint8_t> Bytes() const;
  // False when the file cannot be written.
  bool Write(const std::filesystem::path& file) const;
};

}  // namespace tools

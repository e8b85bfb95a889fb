// A PNG's bytes read back for the tests: every chunk's CRC checked bit by bit, the chunks in order
// and IEND last, the image data inflated (which checks its Adler-32).
#pragma once

#include <cstdint>
#include <string>

namespace pc::testing {

struct PngRead {
  uint32_t width = 0, height = 0;
  std::string header, palette;
  std::string rows;      // the inflated image data: each row its filter byte and its pixels
  size_t row_bytes = 0;  // the pixels' bytes of a row

  uint8_t Byte(uint32_t x, uint32_t y, size_t bytes_per_pixel = 1, size_t byte = 0) const {
    return static_cast<uint8_t>(rows[y * (row_bytes + 1) + 1 + x * bytes_per_pixel + byte]);
  }
};

// Fails the test that calls it where the bytes are not such a PNG. The rows' size follows the
// header's colour type: 1 byte a pixel for indexed, 4 for RGBA.
PngRead ReadPng(const std::string& bytes);

}  // namespace pc::testing

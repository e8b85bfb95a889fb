#include "tests/helpers/png_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace pc::testing {
namespace {

uint32_t Big32(const std::string& s, size_t at) {
  return (uint32_t{static_cast<uint8_t>(s[at])} << 24) |
         (uint32_t{static_cast<uint8_t>(s[at + 1])} << 16) |
         (uint32_t{static_cast<uint8_t>(s[at + 2])} << 8) |
         uint32_t{static_cast<uint8_t>(s[at + 3])};
}

// CRC-32 bit by bit, as the PNG format defines it.
uint32_t SlowCrc(const std::string& bytes) {
  uint32_t c = 0xFFFFFFFF;
  for (const char ch : bytes) {
    c ^= static_cast<uint8_t>(ch);
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ ((c & 1) ? 0xEDB88320 : 0);
  }
  return ~c;
}

}  // namespace

PngRead ReadPng(const std::string& bytes) {
  PngRead png;
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  std::string zlib;
  size_t at = 8;
  std::string last;
  while (at + 12 <= bytes.size()) {
    const uint32_t length = Big32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    const std::string data = bytes.substr(at + 8, length);
    EXPECT_EQ(Big32(bytes, at + 8 + length), SlowCrc(type + data)) << type;
    if (type == "IHDR") png.header = data;
    if (type == "PLTE") png.palette = data;
    if (type == "IDAT") zlib += data;
    last = type;
    at += 12 + length;
  }
  EXPECT_EQ(last, "IEND");
  EXPECT_EQ(at, bytes.size());
  if (png.header.size() != 13) {
    ADD_FAILURE() << "no IHDR of 13 bytes";
    return png;
  }
  png.width = Big32(png.header, 0);
  png.height = Big32(png.header, 4);
  png.row_bytes = png.width * (png.header[9] == 6 ? 4 : 1);
  png.rows.resize((png.row_bytes + 1) * png.height);
  uLongf size = static_cast<uLongf>(png.rows.size());
  EXPECT_EQ(
      uncompress(reinterpret_cast<Bytef*>(png.rows.data()), &size,
                 reinterpret_cast<const Bytef*>(zlib.data()), static_cast<uLong>(zlib.size())),
      Z_OK);
  EXPECT_EQ(size, png.rows.size());
  return png;
}

}  // namespace pc::testing

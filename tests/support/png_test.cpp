// The PNG writer and the colour conversions the screen, the window and the page share.
#include "platform/support/png.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/support/colour.h"
#include "tests/helpers/png_reader.h"

namespace pc::testing {
namespace {

TEST(Colour, SixBitsSpreadOverEight) {
  const std::array<std::array<int, 2>, 5> cases{{{0, 0}, {1, 4}, {32, 129}, {63, 255}, {64, 0}}};
  for (const auto& [six, eight] : cases) EXPECT_EQ(EightBits(six), eight) << six;
  EXPECT_EQ(ToRgb8(Rgb6{63, 32, 1}), (Rgb8{255, 129, 4}));
}

TEST(Colour, ColourNumbersBecomePackedPixelsInEachHostsOrder) {
  std::array<Rgb8, 16> colours{};
  colours[3] = {0x12, 0x34, 0x56};
  const PackedColours argb = PackColours(colours, PixelWord::kArgb);
  const PackedColours rgba = PackColours(colours, PixelWord::kRgbaLittleEnd);
  EXPECT_EQ(argb[3], 0xFF123456u);
  EXPECT_EQ(rgba[3], 0xFF563412u);
  EXPECT_EQ(argb[0], 0xFF000000u);
  std::array<Rgb6, 16> dac{};
  dac[3] = {63, 0, 32};
  EXPECT_EQ(PackColours(dac, PixelWord::kArgb)[3], 0xFFFF0081u);
  // Only the low four bits of a colour number count.
  const std::vector<uint8_t> index{3, 0, 0x13};
  std::vector<uint32_t> out(3);
  PaintIndexed(index.data(), index.size(), argb, out.data());
  EXPECT_EQ(out, (std::vector<uint32_t>{0xFF123456u, 0xFF000000u, 0xFF123456u}));
}

TEST(Png, IndexedPictureReadsBackRowByRowWithItsPalette) {
  const int w = 5, h = 3;
  std::vector<uint8_t> index(w * h);
  for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<uint8_t>(i % 4);
  const std::array<Rgb8, 4> palette{{{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {1, 2, 3}}};
  const PngRead png = ReadPng(IndexedPng(w, h, index.data(), palette));
  EXPECT_EQ(png.header, std::string("\0\0\0\x05\0\0\0\x03\x08\x03\0\0\0", 13));
  EXPECT_EQ(png.palette, std::string("\0\0\0\xFF\0\0\0\xFF\0\x01\x02\x03", 12));
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) ASSERT_EQ(png.Byte(x, y), index[y * w + x]) << x << "," << y;
  }
}

TEST(Png, RgbaPictureReadsBackTheSameAtEitherPacking) {
  const int size = 16;
  std::vector<uint8_t> rgba(size * size * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 / 5);
  for (const Packing packing : {Packing::kFast, Packing::kSmallest}) {
    const PngRead png = ReadPng(RgbaPng(size, size, rgba.data(), packing));
    EXPECT_EQ(png.header.substr(8), std::string("\x08\x06\0\0\0", 5));
    EXPECT_TRUE(png.palette.empty());
    for (uint32_t y = 0; y < size; ++y) {
      ASSERT_EQ(png.rows[y * (size * 4 + 1)], 0) << "filter byte";
      for (uint32_t x = 0; x < size; ++x) {
        for (size_t b = 0; b < 4; ++b) {
          ASSERT_EQ(png.Byte(x, y, 4, b), rgba[(y * size + x) * 4 + b]) << x << "," << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace pc::testing

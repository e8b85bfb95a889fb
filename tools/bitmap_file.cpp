/*
 * Packs a picture, asked for pixel by pixel, into a 16-colour Windows bitmap. Paint builds the
 * rows from width and height, Complete takes the sizes from those rows, and Bytes serialises it
 * all for Write. Hence the order: dimensions, Paint, Complete, Write.
 */
#include "tools/bitmap_file.h"

#include "platform/support/atomic_file.h"

namespace tools {

BitmapPalette ToBitmapPalette(const std::array<pc::Rgb8, 16>& colours) {
  BitmapPalette palette{};
  for (size_t i = 0; i < colours.size(); ++i) {
    palette[i] = {colours[i].b, colours[i].g, colours[i].r, 0};
  }
  return palette;
}

int32_t RowLength(int32_t width) {
  // Two pixels share a byte and rows are padded to four bytes: width 150 needs 75, so 76.
  return ((width + 1) / 2 + 3) / 4 * 4;
}

BitmapFile& BitmapFile::Paint(const std::function<uint8_t(int, int)>& colour) {
  rows.clear();
  const int32_t r = RowLength(width);
  // With a positive height the format stores the bottom row first.
  for (int32_t y = height - 1; y >= 0; --y) {
    for (int32_t i = 0; i < r; ++i) {
      const int32_t x = 2 * i;
      const uint8_t high = x < width ? colour(x, y) : 0;
      const uint8_t low = x + 1 < width ? colour(x + 1, y) : 0;
      // The left pixel takes the high half; a right-hand colour above 15 would spill into it.
      rows.push_back(static_cast<uint8_t>(high << 4 | low));
    }
  }
  return *this;
}

BitmapFile& BitmapFile::Complete() {
  image_size = static_cast<uint32_t>(rows.size());
  // Pixels start after 14 + 40 header bytes and 16 palette entries of 4: 118.
  file_size = 118 + image_size;
  x_pixels_per_metre = 3780;  // 96 dots an inch
  y_pixels_per_metre = 3780;
  colours_used = 16;
  colours_important = 16;
  return *this;
}

std::vector<uint8_t> BitmapFile::Bytes() const {
  std::vector<uint8_t> out;
  auto put16 = [&](uint32_t v) {
    // Low byte first, whatever the host's byte order.
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto put32 = [&](uint32_t v) {
    put16(v & 0xFFFF);
    put16(v >> 16);
  };
  put16(type);
  put32(file_size);
  put16(reserved1);
  put16(reserved2);
  put32(118);
  put32(40);
  put32(static_cast<uint32_t>(width));
  put32(static_cast<uint32_t>(height));
  put16(planes);
  put16(bit_count);
  put32(compression);
  put32(image_size);
  put32(static_cast<uint32_t>(x_pixels_per_metre));
  put32(static_cast<uint32_t>(y_pixels_per_metre));
  put32(colours_used);
  put32(colours_important);
  for (const BitmapEntry& e : palette) out.insert(out.end(), e.begin(), e.end());
  out.insert(out.end(), rows.begin(), rows.end());
  return out;
}

bool BitmapFile::Write(const std::filesystem::path& file) const {
  const std::vector<uint8_t> bytes = Bytes();
  return pc::WriteWholeFile(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace tools

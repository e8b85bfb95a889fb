#include "platform/support/png.h"

#include <string_view>

namespace pc {
namespace {

constexpr uint8_t kIndexed = 3, kRgba = 6;  // IHDR's colour types

void PutBig32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

// The length, the type and data, and the CRC of type and data.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
  PutBig32(out, static_cast<uint32_t>(data.size()));
  const size_t body = out.size();
  out.append(type);
  out.append(data);
  PutBig32(out, Crc32(std::string_view(out).substr(body)));
}

// A colour type's bytes a pixel, at 8 bits a sample.
size_t BytesPerPixel(uint8_t colour_type) {
  return colour_type == kRgba ? 4 : 1;
}

std::string Png(int width, int height, uint8_t colour_type, std::span<const Rgb8> palette,
                const uint8_t* pixels, Packing packing) {
  // Each row after its filter type, None.
  const size_t row = static_cast<size_t>(width) * BytesPerPixel(colour_type);
  std::string raw;
  raw.reserve((row + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    raw.append(reinterpret_cast<const char*>(pixels) + y * row, row);
  }
  const std::string image = ZlibStream(raw, row + 1, packing);
  if (image.empty()) return {};
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  PutBig32(header, static_cast<uint32_t>(width));
  PutBig32(header, static_cast<uint32_t>(height));
  // 8 bits a sample, deflate, no filter beyond each row's own, no interlace.
  header += {8, static_cast<char>(colour_type), 0, 0, 0};
  PutChunk(png, "IHDR", header);
  if (!palette.empty()) {
    std::string entries;
    for (const Rgb8& c : palette) {
      entries += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    }
    PutChunk(png, "PLTE", entries);
  }
  PutChunk(png, "IDAT", image);
  PutChunk(png, "IEND", "");
  return png;
}

}  // namespace

std::string IndexedPng(int width, int height, const uint8_t* index, std::span<const Rgb8> palette) {
  return Png(width, height, kIndexed, palette, index, Packing::kFast);
}

std::string RgbaPng(int width, int height, const uint8_t* rgba, Packing packing) {
  return Png(width, height, kRgba, {}, rgba, packing);
}

}  // namespace pc

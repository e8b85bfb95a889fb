// Colours as the screen's DAC holds them (6 bits a component) and as pictures and hosts show them
// (8 bits), and a picture's colour numbers turned into the packed pixels a host draws: the one
// place each conversion is written.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pc {

// A colour as the DAC holds it: three 6-bit components.
struct Rgb6 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb6&) const = default;
};

struct Rgb8 {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb8&) const = default;
};

// Spreads 0..63 over 0..255, so that 63 is full white; bits above the six are ignored.
constexpr uint8_t EightBits(uint8_t six) {
  return static_cast<uint8_t>((six & 63) * 255 / 63);
}

constexpr Rgb8 ToRgb8(Rgb6 c) {
  return {EightBits(c.r), EightBits(c.g), EightBits(c.b)};
}

// How a host lays a pixel out in a 32-bit word, always opaque.
enum class PixelWord {
  kArgb,           // 0xAARRGGBB: SDL's ARGB8888
  kRgbaLittleEnd,  // the bytes R, G, B, A in memory on a little-endian host: a canvas's pixels
};

constexpr uint32_t Packed(Rgb8 c, PixelWord word) {
  if (word == PixelWord::kArgb) return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
  return 0xFF000000u | uint32_t{c.b} << 16 | uint32_t{c.g} << 8 | c.r;
}

using PackedColours = std::array<uint32_t, 16>;

PackedColours PackColours(const std::array<Rgb8, 16>& colours, PixelWord word);
PackedColours PackColours(const std::array<Rgb6, 16>& colours, PixelWord word);

// `count` colour numbers (the low four bits of each) as packed pixels.
void PaintIndexed(const uint8_t* index, size_t count, const PackedColours& colours, uint32_t* out);

}  // namespace pc

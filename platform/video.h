// Video memory and the live palette of the VGA in 640x480x16: one colour number a pixel, sixteen
// palette registers that each select one of 256 DAC registers, and the DAC's 6-bit colours. What a
// pixel shows is looked up when the screen is shown, so a palette change recolours it at once.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace pc {

// The palette registers as the BIOS sets them for 640x480x16.
inline constexpr std::array<uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                            56, 57, 58, 59, 60, 61, 62, 63};

// A colour of the 64-colour EGA set: bits 2/5 red, 1/4 green, 0/3 blue (high and low intensity).
Rgb6 EgaColour(uint8_t value);

class Video {
 public:
  Video() { ResetPalette(); }

  // Palette registers 0,1,2,3,4,5,20,7,56..63 over the 64-colour EGA set, as the BIOS sets them.
  void ResetPalette();

  uint8_t Pixel(int x, int y) const { return pixels[y * kScreenWidth + x]; }
  void SetPixel(int x, int y, uint8_t colour) { pixels[y * kScreenWidth + x] = colour & 15; }
  Rgb6 Shown(uint8_t colour) const { return dac[palette[colour & 15]]; }

  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels{};
  std::array<uint8_t, 16> palette{};
  std::array<Rgb6, 256> dac{};
};

}  // namespace pc

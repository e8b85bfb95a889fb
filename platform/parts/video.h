// Video memory and the live palette of the VGA in 640x480x16: one colour number a pixel, sixteen
// palette registers that each select one of 256 DAC registers, and the DAC's 6-bit colours. What a
// pixel shows is looked up when the screen is shown, so a palette change recolours it at once.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine/types.h"
#include "platform/support/zeroed_memory.h"

namespace pc {

// The palette registers as the BIOS sets them for 640x480x16.
inline constexpr std::array<uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                            56, 57, 58, 59, 60, 61, 62, 63};

// A colour of the 64-colour EGA set: bits 2/5 red, 1/4 green, 0/3 blue (high and low intensity).
Rgb6 EgaColour(uint8_t value);

// Video memory, one colour number a pixel. It reads as all 0 until something is written, and only
// then is it taken from the host, so that a machine that never draws is cheap to make (a fuzzer
// makes thousands a second). It reads like the array it holds and converts to one. It counts the
// times it is opened for writing: a host that finds the count as it last saw it knows that nothing
// changed, without comparing the screen. Every drawing operation writes before it spends its time,
// so no yield to the host falls between opening the memory and writing into it.
class VideoMemory {
 public:
  using Array = std::array<uint8_t, kScreenWidth * kScreenHeight>;

  static constexpr size_t size() { return kScreenWidth * kScreenHeight; }

  uint8_t* data() { return Written().data(); }
  const uint8_t* data() const { return Read().data(); }
  uint8_t& operator[](size_t i) { return Written()[i]; }
  uint8_t operator[](size_t i) const { return Read()[i]; }
  Array::iterator begin() { return Written().begin(); }
  Array::iterator end() { return Written().end(); }
  Array::const_iterator begin() const { return Read().begin(); }
  Array::const_iterator end() const { return Read().end(); }
  // Memory not yet taken already reads as 0, so clearing it to 0 takes nothing.
  void fill(uint8_t colour) {
    if (colour == 0 && !memory_) return;
    Written().fill(colour);
  }

  operator const Array&() const { return Read(); }
  bool operator==(const Array& other) const { return Read() == other; }

  // A drawing path that keeps the pointer data() gave marks each write through it as an opening.
  void MarkOpened() { opened_ = true; }

  // Counted when asked for: a drawing loop that opens the memory a pixel a call only marks it.
  uint32_t Openings() const {
    if (opened_) {
      ++openings_;
      opened_ = false;
    }
    return openings_;
  }

 private:
  Array& Written() {
    opened_ = true;
    if (!memory_) [[unlikely]]
      Take();
    return *memory_;
  }
  // Apart, so that the drawing paths that open the memory stay small.
  [[gnu::noinline]] void Take() { memory_ = TakeZeroed<Array>(); }
  const Array& Read() const;

  Zeroed<Array> memory_;
  mutable uint32_t openings_ = 0;
  mutable bool opened_ = false;  // since Openings was last asked for
};

class Video {
 public:
  Video() { ResetPalette(); }

  // Palette registers 0,1,2,3,4,5,20,7,56..63 over the 64-colour EGA set, as the BIOS sets them.
  void ResetPalette();

  uint8_t Pixel(int x, int y) const { return pixels[y * kScreenWidth + x]; }
  void SetPixel(int x, int y, uint8_t colour) { pixels[y * kScreenWidth + x] = colour & 15; }
  Rgb6 Shown(uint8_t colour) const { return dac[palette[colour & 15]]; }

  VideoMemory pixels;
  std::array<uint8_t, 16> palette{};
  std::array<Rgb6, 256> dac{};
};

}  // namespace pc

// Video memory and the live palette of the VGA in 640x480x16: one colour number a pixel, sixteen
// palette registers that each select one of 256 DAC registers, and the DAC's 6-bit colours. What a
// pixel shows is looked up when the screen is shown, so a palette change recolours it at once.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "platform/machine/types.h"
#include "platform/support/zeroed_memory.h"

namespace pc {

// The palette registers as the BIOS sets them for 640x480x16.
inline constexpr std::array<uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                            56, 57, 58, 59, 60, 61, 62, 63};

// A colour of the 64-colour EGA set: bits 2/5 red, 1/4 green, 0/3 blue (high and low intensity).
Rgb6 EgaColour(uint8_t value);

// A pixel of video memory: its colour number. A type of its own rather than a byte, so that the
// compiler knows that a store into video memory changes no other object, and a drawing loop may
// keep the clock, its counts and its pointers in registers. Video memory may still be read, and
// written outside the drawing paths, as bytes.
enum class VideoPixel : uint8_t {};

// Video memory, one colour number a pixel. It reads as all 0 until something is written, and only
// then is it taken from the host, so that a machine that never draws is cheap to make (a fuzzer
// makes thousands a second). It reads like an array of bytes and copies to one. It counts the
// times it is opened for writing: a host that finds the count as it last saw it knows that nothing
// changed, without comparing the screen. Every drawing operation writes before it spends its time,
// so no yield to the host falls between opening the memory and writing into it.
class VideoMemory {
 public:
  using Array = std::array<uint8_t, kScreenWidth * kScreenHeight>;

  static constexpr size_t size() { return kScreenWidth * kScreenHeight; }

  uint8_t* data() { return reinterpret_cast<uint8_t*>(Written().data()); }
  const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(Read().data()); }
  uint8_t& operator[](size_t i) { return data()[i]; }
  uint8_t operator[](size_t i) const { return data()[i]; }
  uint8_t* begin() { return data(); }
  uint8_t* end() { return data() + size(); }
  const uint8_t* begin() const { return data(); }
  const uint8_t* end() const { return data() + size(); }
  // Memory not yet taken already reads as 0, so clearing it to 0 takes nothing.
  void fill(uint8_t colour) {
    if (colour == 0 && !memory_) return;
    std::memset(Pixels(), colour, size());
  }

  operator Array() const;
  bool operator==(const Array& other) const;

  // The drawing paths' view, opened for writing.
  VideoPixel* Pixels() { return Written().data(); }

  // A drawing operation of a pixel a call keeps the pointer in a place of its own and writes
  // through it while it is not null: all those writes are one opening. The host's next look at the
  // count sets the place to null, so that the next write opens the memory again. One place at a
  // time.
  VideoPixel* Keep(VideoPixel*& place) {
    place = Pixels();
    kept_ = &place;
    return place;
  }
  void LetGo() { ForgetKept(); }

  // Counted when asked for: the drawing paths only mark the memory opened.
  uint32_t Openings() const {
    if (opened_) {
      ++openings_;
      opened_ = false;
      ForgetKept();
    }
    return openings_;
  }

 private:
  using Memory = std::array<VideoPixel, kScreenWidth * kScreenHeight>;

  Memory& Written() {
    opened_ = true;
    if (!memory_) [[unlikely]]
      Take();
    return *memory_;
  }
  // Apart, so that the drawing paths that open the memory stay small.
  [[gnu::noinline]] void Take() { memory_ = TakeZeroed<Memory>(); }
  const Memory& Read() const;
  void ForgetKept() const {
    if (kept_ != nullptr) *kept_ = nullptr;
    kept_ = nullptr;
  }

  Zeroed<Memory> memory_;
  mutable uint32_t openings_ = 0;
  mutable bool opened_ = false;          // since Openings was last asked for
  mutable VideoPixel** kept_ = nullptr;  // the place Keep filled, while opened_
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

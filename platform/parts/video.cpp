#include "platform/parts/video.h"

#include <cstring>

namespace pc {

Rgb6 EgaColour(uint8_t value) {
  const auto level = [value](int high, int low) {
    // Value 20 sets bits 4 and 2: red 42, green 21, blue 0.
    return static_cast<uint8_t>(42 * ((value >> high) & 1) + 21 * ((value >> low) & 1));
  };
  return Rgb6{level(2, 5), level(1, 4), level(0, 3)};
}

const VideoMemory::Memory& VideoMemory::Read() const {
  static const Memory kBlank{};
  return memory_ ? *memory_ : kBlank;
}

VideoMemory::operator Array() const {
  Array copy;
  std::memcpy(copy.data(), data(), size());
  return copy;
}

bool VideoMemory::operator==(const Array& other) const {
  return std::memcmp(data(), other.data(), size()) == 0;
}

void Video::ResetPalette() {
  palette = kDefaultPalette;
  dac.fill(Rgb6{});
  for (int i = 0; i < 64; ++i) dac[i] = EgaColour(static_cast<uint8_t>(i));
}

}  // namespace pc

#include "platform/support/colour.h"

namespace pc {

PackedColours PackColours(const std::array<Rgb8, 16>& colours, PixelWord word) {
  PackedColours packed{};
  for (size_t i = 0; i < packed.size(); ++i) packed[i] = Packed(colours[i], word);
  return packed;
}

PackedColours PackColours(const std::array<Rgb6, 16>& colours, PixelWord word) {
  PackedColours packed{};
  for (size_t i = 0; i < packed.size(); ++i) packed[i] = Packed(ToRgb8(colours[i]), word);
  return packed;
}

void PaintIndexed(const uint8_t* index, size_t count, const PackedColours& colours, uint32_t* out) {
  for (size_t i = 0; i < count; ++i) out[i] = colours[index[i] & 15];
}

}  // namespace pc

#include "platform/hosts/common/host_line.h"

#include <algorithm>

#include "platform/graph/fonts.h"

namespace pc::host {

void DrawHostLine(std::span<uint32_t> pixels, int width, int height, std::string_view text) {
  constexpr uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
  constexpr int kGlyph = 8, kGlyphRows = 16;
  const int top = std::max(height - kHostLineRows, 0);
  std::fill(pixels.begin() + static_cast<ptrdiff_t>(top) * width,
            pixels.begin() + static_cast<ptrdiff_t>(height) * width, kBlack);
  const size_t fits = static_cast<size_t>(width / kGlyph);
  if (text.size() > fits) text = text.substr(0, fits);
  const int left = (width - static_cast<int>(text.size()) * kGlyph) / 2;
  const int glyph_top = top + (kHostLineRows - kGlyphRows) / 2;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = kFont8x16[static_cast<uint8_t>(text[i])];
    for (int row = 0; row < kGlyphRows && glyph_top + row < height; ++row) {
      for (int bit = 0; bit < kGlyph; ++bit) {
        if ((glyph[row] & (0x80 >> bit)) == 0) continue;
        const int x = left + static_cast<int>(i) * kGlyph + bit;
        pixels[static_cast<size_t>(glyph_top + row) * width + x] = kWhite;
      }
    }
  }
}

}  // namespace pc::host

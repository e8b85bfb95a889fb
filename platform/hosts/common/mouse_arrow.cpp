/*
 * Paints a fixed pattern of characters over a finished picture, its top left corner at x, y, and
 * drops whatever falls outside.
 */
#include "platform/hosts/common/mouse_arrow.h"

#include <array>
#include <string_view>

namespace pc::host {
namespace {

// 'X' the outline, 'o' the body, anything else left as it is.
constexpr std::array<std::string_view, 16> kArrow = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",      "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "     XooX", "      XX"};

}  // namespace

void DrawArrow(std::span<uint32_t> pixels, int width, int height, int x, int y) {
  for (size_t row = 0; row < kArrow.size(); ++row) {
    const int py = y + static_cast<int>(row);
    if (py < 0 || py >= height) continue;
    for (size_t column = 0; column < kArrow[row].size(); ++column) {
      const int px = x + static_cast<int>(column);
      const char c = kArrow[row][column];
      // The spaces inside the pattern, as between the arrow's edge and its tail, let the picture
      // show through.
      if (px < 0 || px >= width || (c != 'X' && c != 'o')) continue;
      // Rows follow each other without padding, so pixels must hold width * height entries.
      pixels[static_cast<size_t>(py) * width + px] = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
    }
  }
}

}  // namespace pc::host

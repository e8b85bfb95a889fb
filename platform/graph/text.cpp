// Text in the 8x8 default font, each glyph pixel drawn as a size x size block in the drawing
// colour; clear glyph pixels leave the screen as it was. The Triplex font, when chosen, is drawn
// with the same glyphs.
#include "platform/graph/fonts.h"
#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/machine/machine.h"

namespace pc {
namespace raster {

// Horizontal text runs right from (x, y). Vertical text reads upwards in a column whose top-left
// corner is (x, y): the first character at the bottom, each glyph turned a quarter left.
void DrawText(Canvas& canvas, int64_t x, int64_t y, std::string_view cp437, int size, bool vertical,
              uint8_t colour) {
  const int64_t cell = 8 * int64_t{size};
  const auto count = static_cast<int64_t>(cp437.size());
  for (int64_t k = 0; k < count; ++k) {
    const int64_t left = vertical ? x : x + cell * k;
    const int64_t top = vertical ? y + cell * (count - 1 - k) : y;
    if (left + cell <= 0 || left >= kScreenWidth || top + cell <= 0 || top >= kScreenHeight) {
      continue;
    }
    const uint8_t* glyph = kFont8x8[static_cast<uint8_t>(cp437[k])];
    for (int gy = 0; gy < 8; ++gy) {
      for (int gx = 0; gx < 8; ++gx) {
        if (((glyph[gy] >> (7 - gx)) & 1) == 0) continue;
        const int64_t px = left + (vertical ? gy : gx) * int64_t{size};
        const int64_t py = top + (vertical ? 7 - gx : gy) * int64_t{size};
        for (int64_t dy = 0; dy < size; ++dy) {
          for (int64_t dx = 0; dx < size; ++dx) canvas.Plot(px + dx, py + dy, colour);
        }
      }
    }
  }
}

}  // namespace raster

void Graph::OutTextXY(int16_t x, int16_t y, std::string_view cp437) {
  raster::Canvas canvas(m_.video);
  if (open_) {
    raster::DrawText(canvas, x, y, cp437, state_.text_size, state_.direction == VertDir,
                     DrawColour());
  }
  m_.Spend(cost::kCall + canvas.Cost());
}

// Only horizontal text moves the current position.
void Graph::OutText(std::string_view cp437) {
  raster::Canvas canvas(m_.video);
  if (open_) {
    raster::DrawText(canvas, state_.cp_x, state_.cp_y, cp437, state_.text_size,
                     state_.direction == VertDir, DrawColour());
    if (state_.direction == HorizDir) {
      const auto width = static_cast<int64_t>(cp437.size()) * 8 * state_.text_size;
      state_.cp_x = static_cast<int16_t>(state_.cp_x + width);
    }
  }
  m_.Spend(cost::kCall + canvas.Cost());
}

}  // namespace pc

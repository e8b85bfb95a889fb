// The graphics library's raster work: plotting and filling clipped to the screen, and the shapes
// the operations share. A Canvas counts what it touched, so that each operation can charge its
// period cost. Coordinates here are wide (int64) so that no sum of 16-bit values can overflow.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/machine/costs.h"
#include "platform/machine/types.h"
#include "platform/parts/video.h"

namespace pc::raster {

// The dash patterns of SolidLn, DottedLn, CenterLn and DashedLn; the first point of a line takes
// the high bit.
inline constexpr std::array<uint16_t, 4> kLinePatterns = {0xFFFF, 0xCCCC, 0xFC78, 0xF8F8};

// The 8x8 fill patterns, a byte a row, the leftmost pixel in the high bit; set bits take the fill
// colour, clear bits colour 0.
inline constexpr std::array<std::array<uint8_t, 8>, 12> kFillPatterns = {{
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // EmptyFill
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // SolidFill
    {0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00},  // LineFill
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // LtSlashFill
    {0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1, 0x83},  // SlashFill
    {0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83, 0xC1},  // BkSlashFill
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // LtBkSlashFill
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // HatchFill
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // XHatchFill
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},  // InterleaveFill
    {0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00},  // WideDotFill
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // CloseDotFill
}};

// How straight lines and outlines are drawn.
struct Pen {
  uint8_t colour = 15;
  uint16_t pattern = 0xFFFF;  // straight lines only
  bool thick = false;         // 3 pixels wide
  bool xor_mode = false;      // straight lines only
};

// How areas are filled.
struct Brush {
  uint8_t colour = 15;
  const std::array<uint8_t, 8>* rows = &kFillPatterns[1];
};

class Canvas {
 public:
  explicit Canvas(Video& video) : video_(video) {}

  static bool OnScreen(int64_t x, int64_t y) {
    return static_cast<uint64_t>(x) < kScreenWidth && static_cast<uint64_t>(y) < kScreenHeight;
  }

  void Plot(int64_t x, int64_t y, uint8_t colour) {
    if (!OnScreen(x, y)) {
      ++dropped_;
      return;
    }
    ++plotted_;
    Pixels()[y * kScreenWidth + x] = static_cast<VideoPixel>(colour & 15);
  }
  void PlotXor(int64_t x, int64_t y, uint8_t colour) {
    if (!OnScreen(x, y)) {
      ++dropped_;
      return;
    }
    ++plotted_;
    VideoPixel& pixel = Pixels()[y * kScreenWidth + x];
    pixel = static_cast<VideoPixel>((static_cast<uint8_t>(pixel) ^ colour) & 15);
  }
  // Pixels a drawing loop that writes video memory itself touched on and off the screen.
  void Count(int64_t plotted, int64_t dropped) {
    plotted_ += plotted;
    dropped_ += dropped;
  }

  // Fills row y from x1 to x2 (both included, x1 <= x2) with the brush.
  void Span(int64_t x1, int64_t x2, int64_t y, const Brush& brush);

  int64_t Cost() const {
    return plotted_ * cost::kPlotPixel + dropped_ * cost::kOffscreenPoint +
           spanned_ * cost::kSpanPixel;
  }

  Video& video() { return video_; }
  // Video memory opened for writing, at the first pixel drawn.
  VideoPixel* Pixels() {
    if (pixels_ == nullptr) [[unlikely]]
      pixels_ = video_.pixels.Pixels();
    return pixels_;
  }

 private:
  Video& video_;
  VideoPixel* pixels_ = nullptr;
  int64_t plotted_ = 0, dropped_ = 0, spanned_ = 0;
};

// A straight line with its dash pattern, thickness and write mode, clipped before it is stepped.
void DrawLine(Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Pen& pen);

// The part of an ellipse's outline between two angles in degrees (counter-clockwise from the
// right, as seen on the screen), or all of it.
struct Arc {
  bool full = true;
  double start = 0, span = 360;
  static Arc Between(uint16_t start_angle, uint16_t end_angle);
  bool Contains(double degrees) const;
};

void DrawEllipse(Canvas& canvas, int64_t cx, int64_t cy, int64_t rx, int64_t ry, const Arc& arc,
                 const Pen& pen);
void FillEllipseInside(Canvas& canvas, int64_t cx, int64_t cy, int64_t rx, int64_t ry,
                       const Brush& brush);

// Text in the default font scaled `size` times; vertical text is turned a quarter left.
void DrawText(Canvas& canvas, int64_t x, int64_t y, std::string_view cp437, int size, bool vertical,
              uint8_t colour);

}  // namespace pc::raster

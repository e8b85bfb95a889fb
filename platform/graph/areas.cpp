// Filled areas: bars, 3-D bars and polygons, in the fill style, with their outlines.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/machine/machine.h"

namespace pc {
namespace raster {

void Canvas::Span(int64_t x1, int64_t x2, int64_t y, const Brush& brush) {
  if (y < 0 || y >= kScreenHeight) return;
  x1 = std::max<int64_t>(x1, 0);
  x2 = std::min<int64_t>(x2, kScreenWidth - 1);
  const uint8_t row = (*brush.rows)[y & 7];
  const auto colour = static_cast<VideoPixel>(brush.colour & 15);
  VideoPixel* const pixels = x1 <= x2 ? Pixels() + y * kScreenWidth : nullptr;
  for (int64_t x = x1; x <= x2; ++x) {
    const bool set = (row >> (7 - (x & 7))) & 1;
    pixels[x] = set ? colour : VideoPixel{};
  }
  spanned_ += std::max<int64_t>(0, x2 - x1 + 1);
}

}  // namespace raster

namespace {

void FillRectangle(raster::Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                   const raster::Brush& brush) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  for (int64_t y = std::max<int64_t>(y1, 0); y <= std::min<int64_t>(y2, kScreenHeight - 1); ++y) {
    canvas.Span(x1, x2, y, brush);
  }
}

}  // namespace

void Graph::Bar(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  raster::Canvas canvas(m_.video);
  if (open_) FillRectangle(canvas, x1, y1, x2, y2, FillBrush());
  m_.Spend(cost::kCall + canvas.Cost());
}

// The front face as Bar, outlined (in the line style, but copied whatever the write mode, as every
// fill is), and the depth drawn up and to the right at 45 degrees: the
// right face always, the top face when `top` is set (bars stacked without it share one top).
void Graph::Bar3D(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint16_t depth, bool top) {
  raster::Canvas canvas(m_.video);
  if (open_) {
    const int64_t left = std::min(x1, x2), right = std::max(x1, x2);
    const int64_t upper = std::min(y1, y2), lower = std::max(y1, y2);
    const int64_t d = depth;
    FillRectangle(canvas, left, upper, right, lower, FillBrush());
    const raster::Pen pen = EdgePen();
    const auto line = [&](int64_t ax, int64_t ay, int64_t bx, int64_t by) {
      raster::DrawLine(canvas, ax, ay, bx, by, pen);
    };
    line(left, upper, right, upper);
    line(right, upper, right, lower);
    line(right, lower, left, lower);
    line(left, lower, left, upper);
    if (d != 0) {
      line(right, lower, right + d, lower - d);
      line(right + d, lower - d, right + d, upper - d);
      if (top) {
        line(right, upper, right + d, upper - d);
        line(left, upper, left + d, upper - d);
        line(left + d, upper - d, right + d, upper - d);
      }
    }
  }
  m_.Spend(cost::kCall + canvas.Cost());
}

// Filled by scanlines through the pixel rows with the even-odd rule, then outlined along every
// edge, the last point joined back to the first, in the line style but never by exclusive-or.
void Graph::FillPoly(uint16_t count, const PointType* points) {
  raster::Canvas canvas(m_.video);
  if (open_ && count > 0 && points != nullptr) {
    int64_t top = points[0].y, bottom = points[0].y;
    for (int i = 1; i < count; ++i) {
      top = std::min<int64_t>(top, points[i].y);
      bottom = std::max<int64_t>(bottom, points[i].y);
    }
    const raster::Brush brush = FillBrush();
    std::vector<double> crossings;
    for (int64_t y = std::max<int64_t>(top, 0); y <= std::min<int64_t>(bottom, kScreenHeight - 1);
         ++y) {
      crossings.clear();
      for (int i = 0; i < count; ++i) {
        const PointType& a = points[i];
        const PointType& b = points[(i + 1) % count];
        if (a.y == b.y || y < std::min(a.y, b.y) || y >= std::max(a.y, b.y)) continue;
        crossings.push_back(a.x + static_cast<double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
      }
      std::sort(crossings.begin(), crossings.end());
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
        canvas.Span(std::llround(crossings[i]), std::llround(crossings[i + 1]), y, brush);
      }
    }
    const raster::Pen pen = EdgePen();
    for (int i = 0; i < count; ++i) {
      const PointType& a = points[i];
      const PointType& b = points[(i + 1) % count];
      raster::DrawLine(canvas, a.x, a.y, b.x, b.y, pen);
    }
  }
  m_.Spend(cost::kCall + canvas.Cost());
}

}  // namespace pc

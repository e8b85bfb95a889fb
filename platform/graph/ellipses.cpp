// Circles and ellipses: the midpoint algorithm over one quadrant, mirrored into the other three.
// A quadrant is stepped in two halves that meet where the curve runs at 45 degrees, each from its
// axis end, so that every term stays within 64 bits even for radii of 65535.
//
// A thick outline is 3 pixels across the curve: where the curve runs flatter than 45 degrees each
// point is widened by one pixel above and below, elsewhere by one pixel left and right. That leaves
// no gaps, unlike three concentric rings.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/machine/machine.h"
#include "platform/machine/verify.h"

namespace pc {
namespace raster {
namespace {

// Steps x^2/a^2 + y^2/b^2 = 1 from (0, b) to the right while the curve is flatter than 45 degrees
// (b^2 x <= a^2 y, or < when strict), calling emit(x, y) for each point.
template <typename Emit>
void HalfQuadrant(int64_t a, int64_t b, bool strict, Emit emit) {
  const int64_t a2 = a * a, b2 = b * b;
  int64_t x = 0, y = b;
  int64_t d = 4 * b2 - 4 * a2 * b + a2;  // 4 f(x + 1, y - 1/2)
  while (y >= 0 && (strict ? b2 * x < a2 * y : b2 * x <= a2 * y)) {
    emit(x, y);
    if (d < 0) {
      d += 4 * b2 * (2 * x + 3);
    } else {
      d += 4 * b2 * (2 * x + 3) + 4 * a2 * (2 - 2 * y);
      --y;
    }
    ++x;
  }
}

// Calls emit(x, y, widen_vertically) for the points of one quadrant, x and y >= 0.
template <typename Emit>
void Quadrant(int64_t rx, int64_t ry, Emit emit) {
  if (rx == 0) {
    for (int64_t y = 0; y <= ry; ++y) emit(0, y, false);
  } else if (ry == 0) {
    for (int64_t x = 0; x <= rx; ++x) emit(x, 0, true);
  } else {
    HalfQuadrant(rx, ry, false, [&](int64_t x, int64_t y) { emit(x, y, true); });
    HalfQuadrant(ry, rx, true, [&](int64_t y, int64_t x) { emit(x, y, false); });
  }
}

// True when no point of the outline (pen included) can be on the screen: the screen lies wholly
// outside its bounding box, or wholly inside the ellipse shrunk by a safe margin.
bool OutlineUnseen(int64_t cx, int64_t cy, int64_t rx, int64_t ry, int64_t reach) {
  if (cx + rx + reach < 0 || cx - rx - reach >= kScreenWidth || cy + ry + reach < 0 ||
      cy - ry - reach >= kScreenHeight) {
    return true;
  }
  const double ix = static_cast<double>(rx - reach - 2), iy = static_cast<double>(ry - reach - 2);
  if (ix <= 0 || iy <= 0) return false;
  for (const int64_t x : {int64_t{0}, int64_t{kScreenWidth - 1}}) {
    for (const int64_t y : {int64_t{0}, int64_t{kScreenHeight - 1}}) {
      const double u = static_cast<double>(x - cx) / ix, v = static_cast<double>(y - cy) / iy;
      if (u * u + v * v >= 1) return false;
    }
  }
  return true;
}

}  // namespace

Arc Arc::Between(uint16_t start_angle, uint16_t end_angle) {
  Arc arc;
  if (end_angle >= start_angle && end_angle - start_angle >= 360) return arc;
  arc.full = false;
  arc.start = start_angle % 360;
  arc.span = ((end_angle % 360) - (start_angle % 360) + 360) % 360;
  return arc;
}

bool Arc::Contains(double degrees) const {
  if (full) return true;
  const double from_start = std::fmod(degrees - start + 720.0, 360.0);
  return from_start <= span + 1e-9;
}

namespace {

// An outline written to video memory directly, with the counts kept here, for speed. The drawing
// functions take and return it by value, so that its counts can stay in registers.
struct Outline {
  VideoPixel* pixels;
  VideoPixel colour;
  int64_t reach;
  int64_t on_screen = 0, off_screen = 0;

  // The pen at (x, y), 3 pixels across the curve when thick, clipped pixel by pixel.
  void Plot(int64_t x, int64_t y, bool widen_vertically) {
    const int64_t dx = widen_vertically ? 0 : reach, dy = widen_vertically ? reach : 0;
    if (Canvas::OnScreen(x - dx, y - dy) && Canvas::OnScreen(x + dx, y + dy)) {
      Put(pixels + y * kScreenWidth + x, widen_vertically ? kScreenWidth : 1);
      return;
    }
    for (int64_t k = -reach; k <= reach; ++k) {
      const int64_t px = widen_vertically ? x : x + k, py = widen_vertically ? y + k : y;
      if (!Canvas::OnScreen(px, py)) {
        ++off_screen;
        continue;
      }
      ++on_screen;
      pixels[py * kScreenWidth + px] = colour;
    }
  }
  // The pen at `at`, all of it on the screen.
  void Put(VideoPixel* at, int64_t across) {
    at[0] = colour;
    if (reach != 0) {
      at[-across] = colour;
      at[across] = colour;
    }
    on_screen += 2 * reach + 1;
  }
  bool PenUnseen(int64_t px, int64_t py) const {
    return px + reach < 0 || px - reach >= kScreenWidth || py + reach < 0 ||
           py - reach >= kScreenHeight;
  }
};

// The common case, kept tight: the whole outline on the screen, no pixel needs a test.
Outline FullInside(Outline out, int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
  VERIFY(cx - rx - out.reach >= 0 && cx + rx + out.reach < kScreenWidth &&
         cy - ry - out.reach >= 0 && cy + ry + out.reach < kScreenHeight);
  VideoPixel* const centre = out.pixels + cy * kScreenWidth + cx;
  Quadrant(rx, ry, [&](int64_t x, int64_t y, bool widen_vertically) {
    const int64_t across = widen_vertically ? kScreenWidth : 1;
    VideoPixel* const above = centre - y * kScreenWidth;
    VideoPixel* const below = centre + y * kScreenWidth;
    out.Put(above + x, across);
    if (x != 0) out.Put(above - x, across);
    if (y != 0) out.Put(below + x, across);
    if (x != 0 && y != 0) out.Put(below - x, across);
  });
  return out;
}

// The pen at (x, y) where the screen may cut it. Apart, and given and giving the outline by value,
// so that the few points that need it leave the others' counts in registers.
[[gnu::noinline]] Outline PlotCut(Outline out, int64_t x, int64_t y, bool widen_vertically) {
  out.Plot(x, y, widen_vertically);
  return out;
}

// A whole outline that the screen cuts: most of its points need only two compares to show that
// all of the pen is on the screen. Its lambdas are inlined whole, so that the outline, which they
// take by reference, stays in registers.
Outline FullClipped(Outline out, int64_t cx, int64_t cy, int64_t rx, int64_t ry) {
  Quadrant(
      rx, ry, [&](int64_t x, int64_t y, bool widen_vertically) __attribute__((always_inline)) {
        const int64_t dx = widen_vertically ? 0 : out.reach, dy = widen_vertically ? out.reach : 0;
        const int64_t across = widen_vertically ? kScreenWidth : 1;
        const auto mirror = [&](int64_t px, int64_t py) __attribute__((always_inline)) {
          if (static_cast<uint64_t>(px - dx) < static_cast<uint64_t>(kScreenWidth - 2 * dx) &&
              static_cast<uint64_t>(py - dy) < static_cast<uint64_t>(kScreenHeight - 2 * dy)) {
            out.Put(out.pixels + py * kScreenWidth + px, across);
          } else if (out.PenUnseen(px, py)) {
            out.off_screen += 2 * out.reach + 1;
          } else {
            out = PlotCut(out, px, py, widen_vertically);
          }
        };
        mirror(cx + x, cy - y);
        if (x != 0) mirror(cx - x, cy - y);
        if (y != 0) mirror(cx + x, cy + y);
        if (x != 0 && y != 0) mirror(cx - x, cy + y);
      });
  return out;
}

Outline PartOfOutline(Outline out, int64_t cx, int64_t cy, int64_t rx, int64_t ry, const Arc& arc) {
  Quadrant(rx, ry, [&](int64_t x, int64_t y, bool widen_vertically) {
    // (x, y) with y upwards; the mirror images, each once where x or y is 0.
    for (const int64_t sx : {1, -1}) {
      if (sx < 0 && x == 0) continue;
      for (const int64_t sy : {1, -1}) {
        if (sy < 0 && y == 0) continue;
        const int64_t px = cx + sx * x, py = cy - sy * y;
        if (out.PenUnseen(px, py)) {
          out.off_screen += 2 * out.reach + 1;  // no need to know its angle
          continue;
        }
        // The angle of the point on the circle the ellipse is stretched from.
        const bool flat = rx == 0 || ry == 0;
        const double up = static_cast<double>(sy * y) * static_cast<double>(flat ? 1 : rx);
        const double right = static_cast<double>(sx * x) * static_cast<double>(flat ? 1 : ry);
        double degrees = std::atan2(up, right) * 180.0 / std::numbers::pi;
        if (degrees < 0) degrees += 360.0;
        if (!arc.Contains(degrees)) continue;
        out.Plot(px, py, widen_vertically);
      }
    }
  });
  return out;
}

}  // namespace

void DrawEllipse(Canvas& canvas, int64_t cx, int64_t cy, int64_t rx, int64_t ry, const Arc& arc,
                 const Pen& pen) {
  const int64_t reach = pen.thick ? 1 : 0;
  if (OutlineUnseen(cx, cy, rx, ry, reach)) return;
  Outline out{canvas.Pixels(), static_cast<VideoPixel>(pen.colour & 15), reach};
  const bool inside = cx - rx - reach >= 0 && cx + rx + reach < kScreenWidth &&
                      cy - ry - reach >= 0 && cy + ry + reach < kScreenHeight;
  if (!arc.full) {
    out = PartOfOutline(out, cx, cy, rx, ry, arc);
  } else if (inside) {
    out = FullInside(out, cx, cy, rx, ry);
  } else {
    out = FullClipped(out, cx, cy, rx, ry);
  }
  canvas.Count(out.on_screen, out.off_screen);
}

void FillEllipseInside(Canvas& canvas, int64_t cx, int64_t cy, int64_t rx, int64_t ry,
                       const Brush& brush) {
  const int64_t top = std::max(-ry, -cy), bottom = std::min(ry, kScreenHeight - 1 - cy);
  for (int64_t dy = top; dy <= bottom; ++dy) {
    const double v = ry == 0 ? 0.0 : static_cast<double>(dy) / static_cast<double>(ry);
    const auto half = static_cast<int64_t>(static_cast<double>(rx) * std::sqrt(1.0 - v * v));
    canvas.Span(cx - half, cx + half, cy + dy, brush);
  }
}

}  // namespace raster

void Graph::Circle(int16_t x, int16_t y, uint16_t radius) {
  raster::Canvas canvas(m_.video);
  if (open_) raster::DrawEllipse(canvas, x, y, radius, radius, raster::Arc{}, OutlinePen());
  m_.Spend(cost::kCall + canvas.Cost());
}

void Graph::Ellipse(int16_t x, int16_t y, uint16_t start_angle, uint16_t end_angle,
                    uint16_t x_radius, uint16_t y_radius) {
  raster::Canvas canvas(m_.video);
  if (open_) {
    raster::DrawEllipse(canvas, x, y, x_radius, y_radius,
                        raster::Arc::Between(start_angle, end_angle), OutlinePen());
  }
  m_.Spend(cost::kCall + canvas.Cost());
}

void Graph::FillEllipse(int16_t x, int16_t y, uint16_t x_radius, uint16_t y_radius) {
  raster::Canvas canvas(m_.video);
  if (open_) {
    raster::FillEllipseInside(canvas, x, y, x_radius, y_radius, FillBrush());
    raster::DrawEllipse(canvas, x, y, x_radius, y_radius, raster::Arc{}, OutlinePen());
  }
  m_.Spend(cost::kCall + canvas.Cost());
}

}  // namespace pc

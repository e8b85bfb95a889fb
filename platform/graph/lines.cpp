// Straight lines: Bresenham stepping along the major axis, clipped analytically first so that a
// line with endpoints far off the screen costs only its visible part and still hits exactly the
// pixels the whole line would.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/machine/machine.h"
#include "platform/machine/verify.h"

namespace pc {
namespace raster {

void DrawLine(Canvas& canvas, int64_t x1, int64_t y1, int64_t x2, int64_t y2, const Pen& pen) {
  const int64_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  const bool x_major = dx >= dy;
  // Step i (0..da) lies at a0 + sa*i on the major axis and b0 + sb*Minor(i) on the minor one.
  const int64_t da = x_major ? dx : dy, db = x_major ? dy : dx;
  const int64_t a0 = x_major ? x1 : y1, b0 = x_major ? y1 : x1;
  const int64_t sa = (x_major ? x2 >= x1 : y2 >= y1) ? 1 : -1;
  const int64_t sb = (x_major ? y2 >= y1 : x2 >= x1) ? 1 : -1;
  const int64_t a_max = (x_major ? kScreenWidth : kScreenHeight) - 1;
  const int64_t b_max = (x_major ? kScreenHeight : kScreenWidth) - 1;
  const int64_t reach = pen.thick ? 1 : 0;  // a thick pen spreads across the major axis
  const auto minor = [&](int64_t i) { return da == 0 ? 0 : (2 * i * db + da) / (2 * da); };

  // Steps whose major coordinate is on the screen.
  int64_t lo = 0, hi = da;
  if (sa > 0) {
    lo = std::max(lo, -a0);
    hi = std::min(hi, a_max - a0);
  } else {
    lo = std::max(lo, a0 - a_max);
    hi = std::min(hi, a0);
  }
  if (lo > hi) return;
  // Of those, the steps whose minor coordinate (with the pen's reach) is on the screen. Minor(i)
  // does not decrease, so they form one run, found by bisection.
  const int64_t m_lo = sb > 0 ? -reach - b0 : b0 - b_max - reach;
  const int64_t m_hi = sb > 0 ? b_max + reach - b0 : b0 + reach;
  int64_t first = lo, last = hi + 1;  // first step with minor(i) >= m_lo
  while (first < last) {
    const int64_t mid = first + (last - first) / 2;
    if (minor(mid) >= m_lo) {
      last = mid;
    } else {
      first = mid + 1;
    }
  }
  int64_t end_lo = first, end_hi = hi + 1;  // first step with minor(i) > m_hi
  while (end_lo < end_hi) {
    const int64_t mid = end_lo + (end_hi - end_lo) / 2;
    if (minor(mid) > m_hi) {
      end_hi = mid;
    } else {
      end_lo = mid + 1;
    }
  }
  if (first >= end_lo) return;
  // The run's ends, and with them every step between: the major axis on the screen, the minor one
  // within the pen's reach of it.
  for (const int64_t i : {first, end_lo - 1}) {
    const int64_t a = a0 + sa * i, b = b0 + sb * minor(i);
    VERIFY(a >= 0 && a <= a_max && b >= -reach && b <= b_max + reach);
  }

  // Stepped through video memory directly: `at` is the pixel of the step's centre.
  VideoPixel* const pixels = canvas.Pixels();
  const uint8_t colour = pen.colour;
  const uint16_t pattern = pen.pattern;
  const bool xor_mode = pen.xor_mode;
  const int64_t across = x_major ? kScreenWidth : 1;
  const int64_t along = x_major ? sa : sa * kScreenWidth;
  const int64_t sideways = x_major ? sb * kScreenWidth : sb;
  const int64_t m = minor(first);
  int64_t rest = da == 0 ? 0 : (2 * first * db + da) % (2 * da);
  const int64_t a = a0 + sa * first;
  int64_t b = b0 + sb * m;
  int64_t at = x_major ? b * kScreenWidth + a : a * kScreenWidth + b;
  if (x_major && db == 0 && reach == 0 && pattern == 0xFFFF && !xor_mode) {
    // A plain horizontal line: one run of video memory.
    const int64_t left = sa > 0 ? at : at - (end_lo - 1 - first);
    std::memset(pixels + left, colour, static_cast<size_t>(end_lo - first));
    canvas.Count(end_lo - first, 0);
    return;
  }
  int64_t on_screen = 0;
  const auto put = [&](int64_t offset) {
    VideoPixel& pixel = pixels[offset];
    pixel = static_cast<VideoPixel>(xor_mode ? static_cast<uint8_t>(pixel) ^ colour : colour);
  };
  for (int64_t i = first; i < end_lo; ++i) {
    const bool on = (pattern >> (15 - (i & 15))) & 1;
    if (reach == 0) {
      if (on) put(at);
    } else {
      for (int64_t k = -1; k <= 1; ++k) {
        if (b + k < 0 || b + k > b_max) continue;
        ++on_screen;
        if (on) put(at + k * across);
      }
    }
    at += along;
    rest += 2 * db;
    if (rest >= 2 * da) {
      rest -= 2 * da;
      b += sb;
      at += sideways;
    }
  }
  // A thin line's steps are all on the screen. Gaps of the dash pattern cost as drawn pixels: the
  // loop passed over them all the same.
  if (reach == 0) on_screen = end_lo - first;
  canvas.Count(on_screen, (end_lo - first) * (2 * reach + 1) - on_screen);
}

}  // namespace raster

void Graph::Line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  raster::Canvas canvas(m_.video);
  if (open_) raster::DrawLine(canvas, x1, y1, x2, y2, LinePen());
  m_.Spend(cost::kCall + canvas.Cost());
}

}  // namespace pc

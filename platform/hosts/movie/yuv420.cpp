#include "platform/hosts/movie/yuv420.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "platform/hosts/movie/movie_picture.h"

namespace pc::movie {
namespace {

// The sixteen colours: luma a pixel, and chroma in 256ths so that four pixels are summed before
// rounding.
struct Yuv601 {
  explicit Yuv601(const std::array<Rgb8, 16>& colours) {
    for (size_t i = 0; i < 16; ++i) {
      const double r = colours[i].r, g = colours[i].g, b = colours[i].b;
      y[i] =
          static_cast<uint8_t>(std::lround(16 + 219 * (0.299 * r + 0.587 * g + 0.114 * b) / 255));
      u[i] = static_cast<int>(
          std::lround(256 * (128 + 224 * (-0.168736 * r - 0.331264 * g + 0.5 * b) / 255)));
      v[i] = static_cast<int>(
          std::lround(256 * (128 + 224 * (0.5 * r - 0.418688 * g - 0.081312 * b) / 255)));
    }
  }
  // The chroma of four pixels, rounded.
  static uint8_t Mean(int sum) { return static_cast<uint8_t>((sum + 512) >> 10); }
  std::array<uint8_t, 16> y{};
  std::array<int, 16> u{}, v{};
};

}  // namespace

void FillYuv420(const ScreenPicture& picture, const ScreenPicture* before,
                const Yuv420Planes& planes) {
  int top = 0, bottom = picture.height;
  if (before != nullptr && before->colours == picture.colours) {
    const Rect changed = ChangedRect(*before, picture);
    top = changed.top & ~1;
    bottom = std::min(picture.height, (changed.top + changed.height + 1) & ~1);
  }
  const Yuv601 yuv(picture.colours);
  const auto width = static_cast<size_t>(picture.width);
  for (int y = top; y < bottom; y += 2) {
    const uint8_t* above = picture.index.data() + y * width;
    const uint8_t* below = above + width;
    uint8_t* luma = planes.y + static_cast<ptrdiff_t>(y) * planes.y_stride;
    uint8_t* cb = planes.u + static_cast<ptrdiff_t>(y / 2) * planes.u_stride;
    uint8_t* cr = planes.v + static_cast<ptrdiff_t>(y / 2) * planes.v_stride;
    for (size_t x = 0; x < width; x += 2) {
      const int a = above[x] & 15, b = above[x + 1] & 15, c = below[x] & 15, d = below[x + 1] & 15;
      luma[x] = yuv.y[a];
      luma[x + 1] = yuv.y[b];
      luma[planes.y_stride + x] = yuv.y[c];
      luma[planes.y_stride + x + 1] = yuv.y[d];
      cb[x / 2] = Yuv601::Mean(yuv.u[a] + yuv.u[b] + yuv.u[c] + yuv.u[d]);
      cr[x / 2] = Yuv601::Mean(yuv.v[a] + yuv.v[b] + yuv.v[c] + yuv.v[d]);
    }
  }
}

}  // namespace pc::movie

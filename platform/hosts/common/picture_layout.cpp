/*
 * Places the 4:3 picture in an area and converts points both ways, in whole-number arithmetic that
 * rounds down.
 */
#include "platform/hosts/common/picture_layout.h"

#include <algorithm>
#include <cstdint>

namespace pc::host {
namespace {

Rect Centred(int area_w, int area_h, int w, int h) {
  return {(area_w - w) / 2, (area_h - h) / 2, w, h};
}

// The tighter side decides: in 1920x1080 the height does, giving 1440x1080 at x = 240.
Rect FourByThree(int area_w, int area_h) {
  if (area_w * 3 <= area_h * 4) return Centred(area_w, area_h, area_w, area_w * 3 / 4);
  return Centred(area_w, area_h, area_h * 4 / 3, area_h);
}

}  // namespace

Rect PictureRect(int area_w, int area_h, Scaling scaling) {
  const int scale = std::min(area_w / kScreenWidth, area_h / kScreenHeight);
  // A scale of 0 means the area is smaller than the screen, so even Whole must shrink the picture.
  if (scaling == Scaling::Fit || scale < 1) return FourByThree(area_w, area_h);
  return Centred(area_w, area_h, kScreenWidth * scale, kScreenHeight * scale);
}

int SharpScale(const Rect& picture, int source_w, int source_h) {
  if (source_w <= 0 || source_h <= 0) return 0;
  return std::max(0, std::min(picture.w / source_w, picture.h / source_h));
}

Scaling FullScreenScaling(int screen_w, int screen_h) {
  const Rect whole = PictureRect(screen_w, screen_h, Scaling::Whole);
  const int64_t covered = int64_t{whole.w} * whole.h;
  const int64_t screen = int64_t{screen_w} * screen_h;
  // Compares without fractions: on 1280x1024 the picture covers 1280x960, about 94 %, so Whole
  // stays.
  return covered * 10 < screen * 7 ? Scaling::Fit : Scaling::Whole;
}

ScreenPoint ToScreen(const Rect& picture, int wx, int wy) {
  // An empty picture would divide by zero below.
  if (picture.w <= 0 || picture.h <= 0) return {};
  const int64_t x = static_cast<int64_t>(wx - picture.x) * kScreenWidth / picture.w;
  const int64_t y = static_cast<int64_t>(wy - picture.y) * kScreenHeight / picture.h;
  return {static_cast<int>(std::clamp<int64_t>(x, 0, kScreenWidth - 1)),
          static_cast<int>(std::clamp<int64_t>(y, 0, kScreenHeight - 1))};
}

ScreenPoint ToWindow(const Rect& picture, int sx, int sy) {
  // Doubling reaches the pixel's middle without fractions: at width 1280, sx = 5 gives 11 * 1280 /
  // 1280 = 11, and ToScreen turns 11 back into 5.
  const int64_t x = (static_cast<int64_t>(2 * sx + 1) * picture.w) / (2 * kScreenWidth);
  const int64_t y = (static_cast<int64_t>(2 * sy + 1) * picture.h) / (2 * kScreenHeight);
  return {picture.x + static_cast<int>(x), picture.y + static_cast<int>(y)};
}

}  // namespace pc::host

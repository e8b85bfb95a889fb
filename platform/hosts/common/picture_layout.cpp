#include "platform/hosts/common/picture_layout.h"

#include <algorithm>
#include <cstdint>

#include "platform/machine/types.h"

namespace pc::host {

Rect PictureRect(int area_w, int area_h) {
  Rect r;
  const int scale = std::min(area_w / kScreenWidth, area_h / kScreenHeight);
  if (scale >= 1) {
    r.w = kScreenWidth * scale;
    r.h = kScreenHeight * scale;
  } else if (area_w * 3 <= area_h * 4) {
    r.w = area_w;
    r.h = area_w * 3 / 4;
  } else {
    r.h = area_h;
    r.w = area_h * 4 / 3;
  }
  r.x = (area_w - r.w) / 2;
  r.y = (area_h - r.h) / 2;
  return r;
}

ScreenPoint ToScreen(const Rect& picture, int wx, int wy) {
  if (picture.w <= 0 || picture.h <= 0) return {};
  const int64_t x = static_cast<int64_t>(wx - picture.x) * kScreenWidth / picture.w;
  const int64_t y = static_cast<int64_t>(wy - picture.y) * kScreenHeight / picture.h;
  return {static_cast<int>(std::clamp<int64_t>(x, 0, kScreenWidth - 1)),
          static_cast<int>(std::clamp<int64_t>(y, 0, kScreenHeight - 1))};
}

ScreenPoint ToWindow(const Rect& picture, int sx, int sy) {
  const int64_t x = (static_cast<int64_t>(2 * sx + 1) * picture.w) / (2 * kScreenWidth);
  const int64_t y = (static_cast<int64_t>(2 * sy + 1) * picture.h) / (2 * kScreenHeight);
  return {picture.x + static_cast<int>(x), picture.y + static_cast<int>(y)};
}

}  // namespace pc::host

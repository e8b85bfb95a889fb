#include "platform/hosts/common/stick_pointer.h"

#include <algorithm>

#include "platform/machine/types.h"

namespace pc::host {
namespace {

int Sign(double v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

}  // namespace

void StickPointer::Start(int x, int y, double lean_x, double lean_y, int64_t now_ns) {
  x_ = x + Sign(lean_x);
  y_ = y + Sign(lean_y);
  Post(now_ns);
}

void StickPointer::Carry(double dx, double dy, int64_t now_ns) {
  x_ += dx;
  y_ += dy;
  Post(now_ns);
}

void StickPointer::Post(int64_t now_ns) {
  x_ = std::clamp(x_, 0.0, kScreenWidth - 1.0);
  y_ = std::clamp(y_, 0.0, kScreenHeight - 1.0);
  queue_.PointerAt(Rect{0, 0, kScreenWidth, kScreenHeight}, static_cast<int>(x_),
                   static_cast<int>(y_), now_ns);
}

}  // namespace pc::host

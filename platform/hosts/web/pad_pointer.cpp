#include "platform/hosts/web/pad_pointer.h"

#include <algorithm>

#include "platform/machine/types.h"

namespace pc::web {
namespace {

int Sign(int v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

}  // namespace

void PadPointer::Move(int dx, int dy, bool fresh, int driver_x, int driver_y,
                      host::InputQueue& queue, int64_t now_ns) {
  if (fresh) {
    x_ = driver_x + Sign(dx);
    y_ = driver_y + Sign(dy);
  } else {
    x_ += dx / 1000.0;
    y_ += dy / 1000.0;
  }
  x_ = std::clamp(x_, 0.0, kScreenWidth - 1.0);
  y_ = std::clamp(y_, 0.0, kScreenHeight - 1.0);
  queue.PointerAt(host::Rect{0, 0, kScreenWidth, kScreenHeight}, static_cast<int>(x_),
                  static_cast<int>(y_), now_ns);
}

}  // namespace pc::web

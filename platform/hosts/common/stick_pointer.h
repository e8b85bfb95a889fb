// The pointer as a gamepad's stick steers it, in either host: a stroke starts from where the
// driver's pointer stands, a pixel's step off at once in each direction the stick leans, so that a
// touch of the stick is a one-pixel step; the host then carries it on by the distance its speed
// curve gives. The pointer stops at the screen's edges.
#pragma once

#include <cstdint>

#include "platform/hosts/common/input_queue.h"

namespace pc::host {

class StickPointer {
 public:
  explicit StickPointer(InputQueue& queue) : queue_(queue) {}

  // A stroke from the driver's pointer at `x`, `y`, stepped by the signs of `lean_x`, `lean_y`.
  void Start(int x, int y, double lean_x, double lean_y, int64_t now_ns);
  // The pointer carried on by `dx`, `dy` screen pixels.
  void Carry(double dx, double dy, int64_t now_ns);

 private:
  void Post(int64_t now_ns);

  InputQueue& queue_;
  double x_ = 0, y_ = 0;
};

}  // namespace pc::host

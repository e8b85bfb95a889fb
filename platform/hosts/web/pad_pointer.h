// The pointer as a gamepad's stick steers it in the page: the page works out how far the stick
// carried it since its last look (the speed curve is the page's), and this carries the pointer on
// in screen pixels. A stroke starts from where the driver's pointer stands, a pixel's step off at
// once, so that a touch of the stick is a one-pixel step; the pointer stops at the screen's edges.
#pragma once

#include "platform/hosts/common/input_queue.h"

namespace pc::web {

class PadPointer {
 public:
  // A move of the stick: `fresh` when it has just left its rest (the step's direction is the sign
  // of `dx`, `dy`); else `dx`, `dy` in thousandths of a pixel. The driver's pointer stands at
  // `driver_x`, `driver_y`.
  void Move(int dx, int dy, bool fresh, int driver_x, int driver_y, host::InputQueue& queue,
            int64_t now_ns);

 private:
  double x_ = 0, y_ = 0;
};

}  // namespace pc::web

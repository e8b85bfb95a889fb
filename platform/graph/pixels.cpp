// The whole screen and single pixels.
#include "platform/graph/graph.h"
#include "platform/graph/raster.h"
#include "platform/machine/machine.h"

namespace pc {

void Graph::ClearDevice() {
  int64_t ns = cost::kCall;
  if (open_) {
    m_.video.pixels.fill(0);
    state_.cp_x = 0;
    state_.cp_y = 0;
    ns += int64_t{kScreenWidth} * kScreenHeight * cost::kSpanPixel;
  }
  m_.Spend(ns);
}

VideoPixel* Graph::KeepPixels() {
  return open_ ? screen_.Keep(pixels_) : nullptr;
}

}  // namespace pc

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

void Graph::PutPixelOpening(int16_t x, int16_t y, uint16_t colour) {
  if (open_) {
    screen_.Keep(pixels_)[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] =
        static_cast<VideoPixel>(colour & 15);
  }
  ChargeCall(cost::kCall + cost::kPutPixel);
}

}  // namespace pc

// The whole screen and single pixels.
#include "platform/graph/graph.h"
#include "platform/graph/pixel_run.h"
#include "platform/graph/raster.h"
#include "platform/machine/machine.h"

namespace pc {

void Graph::ClearDevice() {
  int64_t ns = cost::kCall;
  if (open_) {
    m_.video.pixels.fill(0);
    // OutText starts again from the top left; colours and styles stay.
    state_.cp_x = 0;
    state_.cp_y = 0;
    ns += int64_t{kScreenWidth} * kScreenHeight * cost::kSpanPixel;
  }
  m_.Spend(ns);
}

VideoPixel* Graph::KeepPixels() {
  return open_ ? screen_.Keep(pixels_) : nullptr;
}

int64_t PixelRun::ToMark(Graph& graph) {
  return graph.clock_.ToMark();
}

VideoPixel* PixelRun::Kept(Graph& graph) {
  return graph.pixels_;
}

VideoPixel* PixelRun::Keep(Graph& graph) {
  return graph.KeepPixels();
}

void PixelRun::Settle(Graph& graph, int64_t to_mark) {
  graph.clock_.Advance(graph.clock_.ToMark() - to_mark);
}

int64_t PixelRun::PassMark(Graph& graph, int64_t to_mark) {
  Settle(graph, to_mark);
  graph.CheckTick();
  return graph.clock_.ToMark();
}

}  // namespace pc

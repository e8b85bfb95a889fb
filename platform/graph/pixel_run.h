// PutPixel calls in a row with no other call of the machine between them, as a picture painted a
// pixel at a time paints a row. Each is charged, drawn and looks for the tick as Graph::PutPixel
// does, but the clock's time to its mark and video memory's pointer live in the run, a local
// object, so that the compiler keeps them in registers across the row instead of storing the clock
// after each pixel and loading it again before the next. The machine is handed them back where it
// can look: at the mark, where the tick is looked for, and when the run ends. Nothing else may use
// the machine while a run is open: it would see the clock as it was at the run's last look.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/machine/costs.h"
#include "platform/machine/types.h"

namespace pc {

class Graph;
enum class VideoPixel : uint8_t;

class PixelRun {
 public:
  explicit PixelRun(Graph& graph) : graph_(graph), to_mark_(ToMark(graph)), pixels_(Kept(graph)) {}
  ~PixelRun() {
    if (held_) Settle(graph_, to_mark_);
  }
  PixelRun(const PixelRun&) = delete;
  PixelRun& operator=(const PixelRun&) = delete;

  void PutPixel(int16_t x, int16_t y, uint16_t colour) {
    to_mark_ -= cost::kCall + cost::kPutPixel;
    if (static_cast<uint16_t>(x) < kScreenWidth && static_cast<uint16_t>(y) < kScreenHeight) {
      if (pixels_ == nullptr) [[unlikely]]
        pixels_ = Keep(graph_);
      if (pixels_ != nullptr) {
        pixels_[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] =
            static_cast<VideoPixel>(colour & 15);
      }
    }
    if (to_mark_ <= 0) [[unlikely]]
      Pass();
  }

 private:
  // The clock holds the run's charge while the machine looks for its tick, so that a program
  // stopped there (the host's ProgramExit) leaves it right and the run has nothing to hand back.
  void Pass() {
    held_ = false;
    to_mark_ = PassMark(graph_, to_mark_);
    pixels_ = Kept(graph_);
    held_ = true;
  }

  // Apart, and given values rather than the run, so that the run's address is never taken and its
  // members can stay in registers.
  static int64_t ToMark(Graph& graph);
  static VideoPixel* Kept(Graph& graph);
  [[gnu::cold]] static VideoPixel* Keep(Graph& graph);
  static void Settle(Graph& graph, int64_t to_mark);
  [[gnu::cold]] static int64_t PassMark(Graph& graph, int64_t to_mark);

  Graph& graph_;
  int64_t to_mark_;     // the clock's time to its mark, this run's charge taken off
  VideoPixel* pixels_;  // PutPixel's kept pointer; null until the first pixel opens the memory
  bool held_ = true;    // the run, not the clock, holds the charge since the last look
};

}  // namespace pc

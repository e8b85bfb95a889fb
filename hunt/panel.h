// The bevelled panel: a light-cyan box in a raised frame, on which the mouse start-up reports.
#pragma once

#include <cstdint>

#include "platform/machine/dos.h"

namespace hunt {

class Panel : private pc::Dos {
 public:
  explicit Panel(pc::Machine& m) : Dos(m) {}

  // The panel whose box has its top-left corner at (x, y). Leaves colour 0 and solid fill 3.
  void DrawPanel(int16_t x, int16_t y);
  // A bevel w wide and h high outside the rectangle (x1, y1)-(x2, y2).
  void DrawBevel(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t w, int16_t h);

 private:
  // One corner of a bevel face.
  static void SetPoint(pc::PointType& point, int16_t x, int16_t y);
};

}  // namespace hunt

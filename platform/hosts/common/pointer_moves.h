// The mouse moves a host posts from its pointer: one for each screen pixel the pointer reaches,
// none while it stays on the pixel last posted, so that a host's many pointer events within one
// pixel do not fill the program's input.
#pragma once

#include <optional>

#include "platform/hosts/common/picture_layout.h"
#include "platform/machine/machine.h"

namespace pc::host {

class PointerMoves {
 public:
  explicit PointerMoves(ScreenPoint last) : last_(last) {}

  // The move to the screen pixel under host point (x, y) of `picture`, or none when it is the
  // pixel last posted.
  std::optional<InputEvent> To(const Rect& picture, int x, int y);
  // The program placed its mouse there: the next move is measured from it.
  void PlacedAt(ScreenPoint point) { last_ = point; }

 private:
  ScreenPoint last_;
};

}  // namespace pc::host

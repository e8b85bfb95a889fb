#include "platform/hosts/common/screen_watch.h"

#include <algorithm>
#include <cstring>

#include "platform/graph/graph.h"
#include "platform/parts/mouse.h"
#include "platform/parts/video.h"

namespace pc::host {

bool ScreenWatch::Changed(const Machine& machine) {
  bool changed = first_;
  first_ = false;
  const bool graphics = machine.graph.IsOpen();
  if (graphics != graphics_) {
    graphics_ = graphics;
    changed = true;
  }
  if (graphics) {
    const Video& v = machine.video;
    // Video memory not opened for writing since the last compare still holds what it saw then.
    // memcmp, not the arrays' ==: a browser build's compare runs byte by byte otherwise.
    const bool pixels_changed = v.pixels.Openings() != openings_ &&
                                std::memcmp(v.pixels.data(), pixels_.data(), pixels_.size()) != 0;
    openings_ = v.pixels.Openings();
    if (pixels_changed || v.palette != palette_ || v.dac != dac_) {
      if (pixels_changed) std::memcpy(pixels_.data(), v.pixels.data(), pixels_.size());
      palette_ = v.palette;
      dac_ = v.dac;
      changed = true;
    }
  } else {
    const Console& c = machine.console;
    const bool same_cells =
        std::equal(c.TextScreen().begin(), c.TextScreen().end(), text_.begin(),
                   [](const auto& a, const auto& b) { return a.ch == b.ch && a.attr == b.attr; });
    if (!same_cells || c.CursorColumn() != cursor_column_ || c.CursorRow() != cursor_row_) {
      text_ = c.TextScreen();
      cursor_column_ = c.CursorColumn();
      cursor_row_ = c.CursorRow();
      changed = true;
    }
  }
  const bool arrow = graphics && machine.mouse.CursorShown();
  if (arrow != arrow_ ||
      (arrow && (machine.mouse.X() != arrow_x_ || machine.mouse.Y() != arrow_y_))) {
    arrow_ = arrow;
    arrow_x_ = machine.mouse.X();
    arrow_y_ = machine.mouse.Y();
    changed = true;
  }
  return changed;
}

}  // namespace pc::host

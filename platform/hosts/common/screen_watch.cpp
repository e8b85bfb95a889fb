/*
 * Compares a machine's screen with the copies kept from the last look and records which rows
 * differ. Changed updates the copies and widens the waiting rows from call to call; TakeRows hands
 * them over and clears them, so a host looks first and takes afterwards. The text screen is
 * compared as a whole, the graphics screen row by row, and the arrow after either.
 */
#include "platform/hosts/common/screen_watch.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/graph/graph.h"
#include "platform/parts/mouse.h"
#include "platform/parts/video.h"

namespace pc::host {

void ScreenWatch::Mark(int first, int last) {
  // One range is kept and only grows: changes in rows 3 and 200 leave 3 to 200. It is cut to the
  // screen, since an arrow may hang over the bottom edge.
  rows_.first = std::min(rows_.first, std::max(first, 0));
  rows_.last = std::max(rows_.last, std::min(last, kScreenHeight - 1));
}

ScreenWatch::Rows ScreenWatch::TakeRows() {
  return std::exchange(rows_, Rows{});
}

bool ScreenWatch::Changed(const Machine& machine) {
  // The first look reports a change even where the screen equals the blank copies.
  bool changed = !looked_;
  looked_ = true;
  const bool graphics = machine.graph.IsOpen();
  if (graphics != graphics_) {
    graphics_ = graphics;
    rows_.all = changed = true;
  }
  if (graphics) {
    const Video& v = machine.video;
    // The colours shown, not the registers behind them: a DAC entry no pixel shows changes nothing.
    std::array<Rgb6, 16> colours;
    for (uint8_t c = 0; c < 16; ++c) colours[c] = v.Shown(c);
    if (colours != colours_) {
      colours_ = colours;
      rows_.all = changed = true;
    }
    // Video memory not opened for writing since the last look holds what was taken then. memcmp,
    // not the arrays' ==: a browser build's compare runs byte by byte otherwise.
    if (v.pixels.Openings() != openings_ || rows_.all) {
      openings_ = v.pixels.Openings();
      for (int y = 0; y < kScreenHeight; ++y) {
        const size_t at = static_cast<size_t>(y) * kScreenWidth;
        if (std::memcmp(v.pixels.data() + at, &pixels_[at], kScreenWidth) == 0) continue;
        std::memcpy(&pixels_[at], v.pixels.data() + at, kScreenWidth);
        Mark(y, y);
        changed = true;
      }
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
      rows_.all = changed = true;
    }
  }
  const bool arrow = graphics && machine.mouse.CursorShown();
  if (arrow != arrow_ ||
      (arrow && (machine.mouse.X() != arrow_x_ || machine.mouse.Y() != arrow_y_))) {
    // The old place is marked as well as the new one, because the picture under the arrow has to
    // come back there.
    if (arrow_) Mark(arrow_y_, arrow_y_ + kArrowRows - 1);
    arrow_ = arrow;
    arrow_x_ = machine.mouse.X();
    arrow_y_ = machine.mouse.Y();
    if (arrow_) Mark(arrow_y_, arrow_y_ + kArrowRows - 1);
    changed = true;
  }
  return changed;
}

}  // namespace pc::host

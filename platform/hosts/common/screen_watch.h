// Tells whether the screen would show anything new since the last look: the graphics screen's
// pixels and the 16 colours they show, or the text screen and its cursor, and the driver's arrow.
// Presenting only changed frames keeps an idle program's host idle. It keeps a copy of what it
// last saw and the rows that changed since a host last took them, so that a host can convert and
// upload those rows alone.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/machine/types.h"
#include "platform/parts/console.h"

namespace pc::host {

class ScreenWatch {
 public:
  // The arrow's height in rows, for the rows it covers.
  static constexpr int kArrowRows = 16;

  // Rows of the graphics screen, first to last; `all` for the whole picture (the first look, a
  // change of colours or of mode, the text screen).
  struct Rows {
    bool all = false;
    int first = kScreenHeight, last = -1;
    bool Empty() const { return !all && first > last; }
  };

  // True when the screen differs from what the last call saw; takes what changed.
  bool Changed(const Machine& machine);

  // The rows changed since the last call, which forgets them.
  Rows TakeRows();
  // True while changed rows have not been taken.
  bool RowsWaiting() const { return !rows_.Empty(); }

  // What was last seen.
  bool Graphics() const { return graphics_; }
  const std::array<uint8_t, kScreenWidth * kScreenHeight>& Pixels() const { return pixels_; }
  const std::array<Rgb6, 16>& Colours() const { return colours_; }
  bool ArrowShown() const { return arrow_; }
  int ArrowX() const { return arrow_x_; }
  int ArrowY() const { return arrow_y_; }

 private:
  void Mark(int first, int last);

  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  uint32_t openings_ = 0;  // the video memory's count of openings for writing, when compared
  std::array<Rgb6, 16> colours_{};
  std::array<Console::Cell, Console::kColumns * Console::kRows> text_{};
  bool graphics_ = false;
  bool looked_ = false;
  int cursor_column_ = -1, cursor_row_ = -1;
  bool arrow_ = false;
  int arrow_x_ = -1, arrow_y_ = -1;
  Rows rows_{.all = true};
};

}  // namespace pc::host

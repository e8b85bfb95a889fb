// Tells whether the screen would show anything new since the last frame a host presented: the
// graphics screen's pixels, palette and DAC, or the text screen and its cursor, and the driver's
// arrow. Presenting only changed frames keeps an idle program's host idle.
#pragma once

#include <array>
#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/machine/types.h"
#include "platform/parts/console.h"

namespace pc::host {

class ScreenWatch {
 public:
  // True when the screen differs from what the last call saw; remembers it.
  bool Changed(const Machine& machine);

  // The driver's arrow as last seen: whether it shows, and where.
  bool ArrowShown() const { return arrow_; }

 private:
  std::array<uint8_t, kScreenWidth * kScreenHeight> pixels_{};
  uint32_t openings_ = 0;  // the video memory's count of openings for writing, when compared
  std::array<uint8_t, 16> palette_{};
  std::array<Rgb6, 256> dac_{};
  std::array<Console::Cell, Console::kColumns * Console::kRows> text_{};
  bool graphics_ = false;
  bool first_ = true;
  int cursor_column_ = -1, cursor_row_ = -1;
  bool arrow_ = false;
  int arrow_x_ = -1, arrow_y_ = -1;
};

}  // namespace pc::host

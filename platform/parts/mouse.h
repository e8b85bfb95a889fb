// The resident mouse driver behind interrupt 0x33: functions 0 (reset), 1 (show cursor), 2 (hide),
// 3 (position and buttons), 4 (move), 7 (horizontal range), 8 (vertical range). Without a device
// every call hands the registers back unchanged. Backends move the pointer and the buttons through
// Machine::Post; the driver keeps the position inside the ranges last set.
#pragma once

#include <cstdint>

#include "platform/machine/types.h"

namespace pc {

class Machine;

class MouseDriver {
 public:
  // The driver charges no time of its own: the machine is taken as every part's is, and not kept.
  MouseDriver(Machine&, bool present) : present_(present) {}

  void Interrupt(Registers& regs);

  // Called by the machine when an input event is delivered; the position is confined to the ranges.
  void MoveTo(int x, int y);
  void SetButtons(uint16_t buttons);

  int X() const { return x_; }
  int Y() const { return y_; }
  uint16_t Buttons() const { return buttons_; }
  // The cursor is shown while the counter is 0; a reset sets it to -1.
  bool CursorShown() const { return present_ && cursor_counter_ >= 0; }
  // How many times the program has read the mouse (function 3) and set its position (function 4):
  // a host moves its own pointer only when the program set the position, and lets a click go only
  // once a read has seen it.
  uint32_t Reads() const { return reads_; }
  uint32_t Placements() const { return placements_; }

 private:
  void Reset();

  bool present_;
  int x_ = 320, y_ = 240;
  int min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 479;
  uint16_t buttons_ = 0;
  int cursor_counter_ = -1;
  uint32_t reads_ = 0, placements_ = 0;
};

}  // namespace pc

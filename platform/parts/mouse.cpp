#include "platform/parts/mouse.h"

#include <algorithm>
#include <utility>

namespace pc {

void MouseDriver::Interrupt(Registers& regs) {
  // Without a device nothing answers: the registers go back exactly as they came.
  if (!present_) return;
  const int cx = static_cast<int16_t>(regs.CX);
  const int dx = static_cast<int16_t>(regs.DX);
  switch (regs.AX) {
    case 0:
      Reset();
      regs.AX = 0xFFFF;
      regs.BX = 2;
      break;
    case 1:
      if (cursor_counter_ < 0) ++cursor_counter_;
      break;
    case 2:
      --cursor_counter_;
      break;
    case 3:
      regs.BX = buttons_;
      regs.CX = static_cast<uint16_t>(x_);
      regs.DX = static_cast<uint16_t>(y_);
      ++reads_;
      break;
    case 4:
      // A point outside the ranges is moved to the nearest point inside them, as the pointer
      // itself is kept inside.
      MoveTo(cx, dx);
      ++placements_;
      break;
    case 7:
      min_x_ = std::min(cx, dx);
      max_x_ = std::max(cx, dx);
      MoveTo(x_, y_);
      break;
    case 8:
      min_y_ = std::min(cx, dx);
      max_y_ = std::max(cx, dx);
      MoveTo(x_, y_);
      break;
    default:
      break;
  }
}

void MouseDriver::MoveTo(int x, int y) {
  x_ = std::clamp(x, min_x_, max_x_);
  y_ = std::clamp(y, min_y_, max_y_);
}

void MouseDriver::SetButtons(uint16_t buttons) {
  buttons_ = buttons & 3;
}

// The buttons held stay held: they are the device's state, not the driver's.
void MouseDriver::Reset() {
  min_x_ = 0;
  max_x_ = 639;
  min_y_ = 0;
  max_y_ = 479;
  x_ = 320;
  y_ = 240;
  cursor_counter_ = -1;
}

}  // namespace pc

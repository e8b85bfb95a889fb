/*
 * Talks to the mouse driver through interrupt 0x33: a request number goes into AX, arguments into
 * CX and DX, and answers come back in the same shared MouseRegs. A result has to be read before
 * the next request overwrites it.
 */
#include "hunt/mouse.h"

namespace hunt {

namespace {
constexpr uint8_t kMouseInterrupt = 0x33;
}

void Mouse::MouseInit() {
  panel_.DrawPanel(208, 5);
  SetColor(0);
  MouseRegs.AX = 0;
  Intr(kMouseInterrupt, MouseRegs);
  // The reset request answers in AX, and 0 means no driver, so the window and position are set
  // only in the other branch.
  if (MouseRegs.AX == 0) {
    OutTextXY(250, 24, "Eg\x82r nem m\x81k\x94\x64ik");
  } else {
    OutTextXY(250, 24, "Eg\x82r m\x81k\x94\x64ik");
    MouseSetWindow(2, 2, 638, 478);
    MouseSetPos(2, 2);
  }
  Delay(1000);
  // Drawing the panel again paints over the message.
  panel_.DrawPanel(208, 5);
  MouseRegs.AX = 1;
  Intr(kMouseInterrupt, MouseRegs);
}

void Mouse::MouseHide() {
  MouseRegs.AX = 2;
  Intr(kMouseInterrupt, MouseRegs);
}

void Mouse::MouseSetWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  MouseRegs.AX = 7;
  MouseRegs.CX = static_cast<uint16_t>(x1);
  MouseRegs.DX = static_cast<uint16_t>(x2);
  Intr(kMouseInterrupt, MouseRegs);
  MouseRegs.AX = 8;
  MouseRegs.CX = static_cast<uint16_t>(y1);
  MouseRegs.DX = static_cast<uint16_t>(y2);
  Intr(kMouseInterrupt, MouseRegs);
}

void Mouse::MouseSetPos(int16_t x, int16_t y) {
  MouseRegs.AX = 4;
  MouseRegs.CX = static_cast<uint16_t>(x);
  MouseRegs.DX = static_cast<uint16_t>(y);
  Intr(kMouseInterrupt, MouseRegs);
}

}  // namespace hunt

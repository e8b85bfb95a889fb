// The game's side of the mouse driver: the shared register block and the four operations around
// interrupt 0x33. The game loops read the mouse themselves through MouseRegs.
#pragma once

#include <cstdint>

#include "hunt/panel.h"
#include "platform/machine/dos.h"

namespace hunt {

class Mouse : private pc::Dos {
 public:
  Mouse(pc::Machine& m, Panel& panel) : Dos(m), panel_(panel) {}

  // Resets the driver and reports on the panel for a second whether it answers; shows the cursor.
  void MouseInit();
  void MouseHide();
  void MouseSetWindow(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
  void MouseSetPos(int16_t x, int16_t y);

  pc::Registers MouseRegs;

 private:
  Panel& panel_;
};

}  // namespace hunt

#include <array>

#include "aim/program.h"

namespace aim {

void Practice::ShowShot() {
  // Red stays the drawing colour for the rest of the pass.
  SetColor(4);
  constexpr std::array<uint16_t, 3> kTones = {1000, 2000, 1000};
  for (const uint16_t tone : kTones) {
    // The beams start just outside the bottom corners; the library clips them.
    Line(640, 480, AimX, AimY);
    Line(0, 480, AimX, AimY);
    DrawAim();
    if (DiscShown == 1) DrawDisc();
    Delay(300);
    ClearDevice();
    DrawAim();
    if (DiscShown == 1) DrawDisc();
    Delay(300);
    Sound(tone);
    Delay(300);
  }
}

}  // namespace aim

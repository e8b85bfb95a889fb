#include "aim/program.h"

namespace aim {

// Radii below 0 reach the library as huge unsigned ones and colours above 15 by their low bits;
// the program passes them on unchanged.
void Practice::DrawAim() {
  // The arc starts at 1 degree, so its first degree is left out.
  Ellipse(AimX, AimY, 1, 360, static_cast<uint16_t>(AimRadiusX), static_cast<uint16_t>(AimRadiusY));
  Line(static_cast<int16_t>(AimX + AimRadiusX + 5), AimY,
       static_cast<int16_t>(AimX - AimRadiusX - 5), AimY);
  Line(AimX, static_cast<int16_t>(AimY + AimRadiusY + 5), AimX,
       static_cast<int16_t>(AimY - AimRadiusY - 5));
}

}  // namespace aim

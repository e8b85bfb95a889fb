// The practice's program-wide variables, all 0 when the program starts. The logo and the question
// set the crosshair and the length; the practice loop works on the rest.
#pragma once

#include <cstdint>

namespace aim {

struct PracticeState {
  int16_t AimX = 0;
  int16_t AimY = 0;
  int16_t AimRadiusX = 0;
  int16_t AimRadiusY = 0;
  int16_t AimColour = 0;
  int16_t DiscX = 0;
  int16_t DiscY = 0;
  int16_t DiscShown = 0;
  int16_t DiscXInRange = 0;
  int16_t HitTally = 0;
  int16_t KeyCount = 0;
  int16_t PracticeLength = 0;
  uint8_t PracticeKey = 0;
  uint8_t WaitKey = 0;
};

}  // namespace aim

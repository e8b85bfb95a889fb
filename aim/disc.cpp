#include "aim/program.h"

namespace aim {

namespace {
constexpr int16_t kDiscRadius = 20;
constexpr int16_t kHitDistance = 20;
}  // namespace

void Practice::DrawDisc() {
  FillEllipse(DiscX, DiscY, kDiscRadius, kDiscRadius);
}

void Practice::SpawnDisc() {
  // Seeded afresh at every call: two calls within one hundredth of a second draw the same.
  Randomize();
  const uint16_t r = Random(4);
  if (DiscShown == 1 || r != 3) return;
  DiscX = static_cast<int16_t>(Random(630));
  DiscY = static_cast<int16_t>(Random(470));
  DrawDisc();
  DiscShown = 1;
  DiscXInRange = 0;
}

// The test covers the square around the disc. A shot that passed the horizontal test is
// remembered, so a later shot at the same disc needs only the vertical one.
void Practice::CheckDiscHit() {
  if (DiscShown == 1 && AimX > DiscX - kHitDistance && AimX < DiscX + kHitDistance) {
    DiscXInRange = 1;
  }
  if (DiscXInRange == 1 && AimY > DiscY - kHitDistance && AimY < DiscY + kHitDistance) {
    HitTally = static_cast<int16_t>(HitTally + 1);
    DiscShown = 0;
    DiscXInRange = 0;
  }
}

}  // namespace aim

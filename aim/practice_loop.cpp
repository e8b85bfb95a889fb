#include "aim/program.h"

namespace aim {

namespace {
constexpr uint8_t kSpace = 32;
constexpr uint8_t kEscape = 27;
constexpr int16_t kMoveStep = 15;
}  // namespace

void Practice::PracticeLoop() {
  // The practice's key presses are counted from 0; the logo's wipe keeps its own step counter.
  KeyCount = 0;
  do {
    PracticeKey = ReadKeyCode();
    ClearDevice();
    SetColor(static_cast<uint16_t>(AimColour));
    if (DiscShown == 1) DrawDisc();
    KeyCount = static_cast<int16_t>(KeyCount + 1);
    // Reaching a set practice length ends the practice as ESC does.
    if (PracticeLength > 0 && KeyCount == PracticeLength) PracticeKey = kEscape;
    DrawAim();
    ApplyKey();
    if (PracticeKey == kSpace) {
      ShowShot();
      CheckDiscHit();
    }
    SpawnDisc();
    NoSound();
  } while (PracticeKey != kEscape);
}

// The key's code alone decides, so a plain character with an extended key's scan code acts like
// that key (H like the up arrow, ; like F1).
void Practice::ApplyKey() {
  switch (PracticeKey) {
    case 72:
      AimY = static_cast<int16_t>(AimY - kMoveStep);
      break;
    case 80:
      AimY = static_cast<int16_t>(AimY + kMoveStep);
      break;
    case 75:
      AimX = static_cast<int16_t>(AimX - kMoveStep);
      break;
    case 77:
      AimX = static_cast<int16_t>(AimX + kMoveStep);
      break;
    case 59:
      AimRadiusX = static_cast<int16_t>(AimRadiusX + 5);
      break;
    case 60:
      AimRadiusX = static_cast<int16_t>(AimRadiusX - 5);
      break;
    case 61:
      AimRadiusY = static_cast<int16_t>(AimRadiusY + 1);
      break;
    case 62:
      AimRadiusY = static_cast<int16_t>(AimRadiusY - 1);
      break;
    // F6 raises the colour as F5 does: no key lowers it.
    case 63:
    case 64:
      AimColour = static_cast<int16_t>(AimColour + 1);
      break;
    default:
      break;
  }
}

}  // namespace aim

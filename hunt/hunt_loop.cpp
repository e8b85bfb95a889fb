#include <string>

#include "hunt/counted_loop.h"
#include "hunt/program.h"

namespace hunt {
namespace {

constexpr uint8_t kEscape = 27;

}  // namespace

// The hunt: the intro, then a pass a key, each running the inner loop until a key is waiting.
// Nothing here tracks whether the crosshair is shown: DrawCrosshair toggles, and the copies that
// the toggling leaves on the screen are part of the game.
Screen Game::RunHunt() {
  HuntIntro();
  for (;;) {
    DrawCrosshair();
    StartSecond = static_cast<uint16_t>(StartSecond + 1);
    // Unsigned against signed: a negative HitCount never matches.
    if (static_cast<int32_t>(StartSecond) == static_cast<int32_t>(HitCount)) {
      return Screen::Closing;
    }

    do {
      SpawnTarget();
      ReadMouse();
      FollowPointer();
      if (MouseRegs.BX == 1) {
        FireBlueBeam();
        if (BlueBeamReady != 0) CheckHit();
      }
      if (MouseRegs.BX == 2) {
        FireGreenBeam();
        if (GreenBeamReady != 0) CheckHit();
      }
      // Tested for equality: a count that passed its limit in the menu never stops its beam.
      if (BlueBeamShots == 2000) BlueBeamReady = 0;
      if (GreenBeamShots == 20) GreenBeamReady = 0;
      if (BlueBeamReady == 0 && GreenBeamReady == 0) {
        TargetVisible = 0;
        return Screen::Credits;
      }
      if (BlastActive == 1) BlastStep();
    } while (!KeyPressed());

    // An arrow key is two codes, 0 and its scan code, and each makes a pass of its own.
    LastKey = ReadKey();
    if (ShotFired == 1) CheckHit();
    PutImage(CrossX, CrossY, CrossBackground, pc::CopyPut);
    switch (LastKey) {
      case 'H':
        CrossY = static_cast<int16_t>(CrossY - 20);
        break;
      case 'P':
        CrossY = static_cast<int16_t>(CrossY + 20);
        break;
      case 'M':
        CrossX = static_cast<int16_t>(CrossX + 20);
        break;
      case 'K':
        CrossX = static_cast<int16_t>(CrossX - 20);
        break;
      case ' ':
        FireGreenBeam();
        ShotFired = 1;
        break;
      case 'm':
        FireBlueBeam();
        ShotFired = 1;
        break;
      default:
        break;
    }
    DrawCrosshair();
    mouse_.MouseSetPos(static_cast<int16_t>(CrossX + 8), static_cast<int16_t>(CrossY + 8));
    if (LastKey == kEscape) break;
  }
  ShowTally();
  return Screen::Menu;
}

void Game::HuntIntro() {
  ClearDevice();
  Line(50, 240, 580, 240);
  SetColor(15);
  BlastRadius = 278;
  SetBkColor(0);
  Delay(500);
  SetBkColor(15);
  Delay(200);
  SetBkColor(0);
  Delay(200);
  ClearDevice();
  Line(50, 240, 580, 240);
  BlastRadius = 278;
  SetColor(0);
  // Black circles wipe the line from both ends; the last 303 have a negative radius, which the
  // library takes as unsigned, so they fall off the screen and BlastRadius ends at -303.
  ForTo(LoopStep, 0, 580, [&] {
    Delay(10);
    BlastRadius = static_cast<int16_t>(BlastRadius - 1);
    Circle(320, 240, static_cast<uint16_t>(BlastRadius));
  });
  ClearDevice();
  CrossX = 312;
  CrossY = 232;
  DrawCrosshair();
  SetFillStyle(pc::SolidFill, 4);
}

// One radius step of the blast after a hit; it runs on across keys, shots and hunts until 50.
void Game::BlastStep() {
  BlastRadius = static_cast<int16_t>(BlastRadius + 1);
  XInRange = 0;
  SetLineStyle(pc::DashedLn, 0, pc::ThickWidth);
  DrawCrosshair();
  NoSound();
  SpawnTarget();
  SetFillStyle(pc::SolidFill, 4);
  DrawCrosshair();
  SetColor(4);
  Circle(static_cast<int16_t>(BlastX + 8), static_cast<int16_t>(BlastY + 8),
         static_cast<uint16_t>(BlastRadius));
  if (BlastRadius == 50) {
    BlastActive = 0;
    BlastRadius = 0;
    NoSound();
  }
}

// The tally: monsters shown and hit in the middle, the running score at the top-left corner. The
// key that ends it is left waiting for the menu.
void Game::ShowTally() {
  TargetVisible = 0;
  SetColor(2);
  ClearDevice();
  const auto cx = static_cast<int16_t>((GetMaxX() + 1) / 2);
  const auto cy = static_cast<int16_t>((GetMaxY() + 1) / 2);
  NumberText = std::to_string(ShownCount);
  OutTextXY(static_cast<int16_t>(cx - 11), cy, NumberText);
  OutTextXY(cx, cy, " szornyb\x8Bl ");
  NumberText = std::to_string(HitCount);
  OutTextXY(static_cast<int16_t>(cx + 91), cy, NumberText);
  OutTextXY(static_cast<int16_t>(cx - 15), static_cast<int16_t>(cy + 10), " tal\xA0lt\xA0l el!");
  NumberText = std::to_string(Score);
  OutText(NumberText);
  while (!KeyPressed()) {
  }
  SetGraphMode(GetGraphMode());
}

}  // namespace hunt

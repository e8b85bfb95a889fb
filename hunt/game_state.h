// The game's program-wide variables, all 0 when the program starts. The menu, the hunt, the credits
// and the closing read and write them; nothing is reset except where a screen says so.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace hunt {

struct GameState {
  // The crosshair's 17x17 square: its top-left corner; the aiming point is at +8, +8.
  int16_t CrossX = 0;
  int16_t CrossY = 0;
  // The clock's second at start-up; the hunt counts it up and compares it with HitCount.
  uint16_t StartSecond = 0;
  int16_t HitCount = 0;
  int16_t ShownCount = 0;
  int16_t Score = 0;
  // The monster's top-left corner. In the menu TargetY is the ellipse's horizontal radius and
  // TargetVisible says that the ellipse is growing.
  int16_t TargetX = 0;
  int16_t TargetY = 0;
  int16_t TargetVisible = 0;
  int16_t TargetKind = 0;
  int16_t PictureDrawn = 0;
  int16_t XInRange = 0;
  int16_t ScoreRefX = 0;
  int16_t ScoreRefY = 0;
  int16_t ScoreDX = 0;
  int16_t ScoreDY = 0;
  int16_t ShotFired = 0;
  int16_t BlastActive = 0;
  int16_t BlastRadius = 0;
  int16_t BlastX = 0;
  int16_t BlastY = 0;
  int16_t GreenBeamShots = 0;
  int16_t GreenBeamReady = 0;
  int16_t BlueBeamShots = 0;
  int16_t BlueBeamReady = 0;
  int16_t EllipseColour = 0;
  int16_t EllipseCentreX = 0;
  int16_t EllipseCentreY = 0;
  int16_t InMenuColumn = 0;
  int16_t ClosingRadius = 0;
  int16_t LoopStep = 0;
  int16_t BusyCount = 0;
  uint8_t LastKey = 0;
  std::string NumberText;

  // Image blocks, taken from the heap at start-up and kept for the whole run.
  std::span<uint8_t> CrossImage1;
  std::span<uint8_t> CrossImage2;
  std::span<uint8_t> CrossBackground;
  std::span<uint8_t> MonsterImage1;
  std::span<uint8_t> MonsterImage2;
  std::span<uint8_t> MonsterImage3;
  std::span<uint8_t> MonsterImage4;
  std::span<uint8_t> MenuTile1;
  std::span<uint8_t> MenuTile2;
  std::span<uint8_t> MenuTile3;
  std::span<uint8_t> MenuTile4;
  std::span<uint8_t> MenuTile5;
  std::span<uint8_t> MenuTile6;
};

}  // namespace hunt

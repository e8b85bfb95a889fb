// The game's program-wide variables, all 0 when the program starts. The menu, the hunt, the credits
// and the closing read and write them; nothing is reset except where a screen says so.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace hunt {

// The monster pictures, captured in this order.
inline constexpr std::array<const char*, 4> kMonsterFiles{"s1.bmp", "s2.bmp", "s3.bmp", "s4.bmp"};

// The menu picture as six tiles, since one block of the whole screen would pass 64 KB: each is
// captured from its rectangle and put back with its top-left corner at (put_x, y1). The right-hand
// tiles are captured from column 418 but put at 417, one column left, as the game always did.
struct MenuTilePlace {
  int16_t x1, y1, x2, y2;
  int16_t put_x;
};
inline constexpr std::array<MenuTilePlace, 6> kMenuTilePlaces{{{0, 0, 213, 240, 0},
                                                               {213, 0, 426, 240, 213},
                                                               {418, 0, 640, 240, 417},
                                                               {0, 240, 213, 480, 0},
                                                               {213, 240, 426, 480, 213},
                                                               {418, 240, 640, 480, 417}}};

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
  std::array<std::span<uint8_t>, 4> MonsterImages;  // of kMonsterFiles
  std::array<std::span<uint8_t>, 6> MenuTiles;      // at kMenuTilePlaces
};

}  // namespace hunt

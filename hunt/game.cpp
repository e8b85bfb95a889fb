/*
 * Sets the game up once and then passes control from screen to screen, each naming the next, until
 * the closing ends the program. StartUp must finish first, because the screens use the image
 * blocks it takes from the heap and the display it opens. ReadMouse and FollowPointer serve the
 * screens: the first refreshes MouseRegs, and the second moves the crosshair to the position found
 * there.
 */
#include "hunt/game.h"

#include <array>

#include "hunt/counted_loop.h"
#include "hunt/game_program.h"

namespace hunt {

void Main(pc::Machine& machine) {
  Game game(machine);
  game.Run();
}

Game::Game(pc::Machine& machine)
    : Dos(machine),
      panel_(machine),
      mouse_(machine, panel_),
      bitmap_(machine),
      startup_(machine),
      MouseRegs(mouse_.MouseRegs) {}

void Game::Run() {
  StartUp();
  Screen screen = Screen::Menu;
  for (;;) {
    switch (screen) {
      case Screen::Menu:
        screen = RunMenu();
        break;
      case Screen::Hunt:
        screen = RunHunt();
        break;
      case Screen::Credits:
        ShowCredits();
        screen = Screen::Menu;
        break;
      case Screen::Closing:
        // No next screen is chosen, since PlayClosing ends in Halt.
        PlayClosing();
    }
  }
}

void Game::StartUp() {
  uint16_t hour = 0, minute = 0, hundredths = 0;
  GetTime(hour, minute, StartSecond, hundredths);
  Write(static_cast<int32_t>(StartSecond));
  // At second 0 the closing would run before the display is open: end here instead.
  if (StartSecond == 0) Halt(0);
  ClrScr();
  startup_.StartGraphics();
  ShowTitle();
  ClearDevice();

  // The screens never reset these, so shots in the menu and in successive hunts add up, and a beam
  // that is used up stays so for the rest of the run.
  BlueBeamShots = 0;
  GreenBeamShots = 0;
  BlueBeamReady = 1;
  GreenBeamReady = 1;

  CrossImage1 = GetMem(ImageSize(0, 0, 16, 16));
  CrossImage2 = GetMem(ImageSize(0, 0, 16, 16));
  CrossBackground = GetMem(ImageSize(0, 0, 16, 16));

  mouse_.MouseInit();
  mouse_.MouseSetWindow(12, 12, 631, 472);
  mouse_.MouseSetPos(320, 240);
  mouse_.MouseHide();

  // The two crosshair images, drawn in the empty top-left corner; the thin one over the thick one.
  SetColor(14);
  SetLineStyle(pc::SolidLn, 0, pc::ThickWidth);
  Line(0, 8, 16, 8);
  Line(8, 0, 8, 16);
  Circle(8, 8, 5);
  GetImage(0, 0, 16, 16, CrossImage1);
  SetColor(4);
  SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  Line(0, 8, 16, 8);
  Line(8, 0, 8, 16);
  Circle(8, 8, 5);
  // Taken without clearing, so this image holds the thin lines in 4 and the rest of the thick ones
  // in 14. DrawCrosshair XORs both images: on black, 14 with 14 gives 0 and 14 with 4 gives 10,
  // which leaves just the thin lines visible.
  GetImage(0, 0, 16, 16, CrossImage2);
  ClearDevice();

  const std::array<const char*, 4> monster_files{"s1.bmp", "s2.bmp", "s3.bmp", "s4.bmp"};
  // The order pairs s1.bmp with MonsterImage1 and so on.
  const std::array<std::span<uint8_t>*, 4> monsters{&MonsterImage1, &MonsterImage2, &MonsterImage3,
                                                    &MonsterImage4};
  for (size_t k = 0; k < monsters.size(); ++k) {
    bitmap_.ShowBitmapFixed(monster_files[k]);
    *monsters[k] = GetMem(ImageSize(150, 1, 1, 100));
    GetImage(150, 1, 1, 100, *monsters[k]);
    // Pixels in the key colour are not painted, so the last monster would show through the next
    // one.
    ClearDevice();
  }

  // The menu picture as six tiles: one block of the whole screen would pass 64 KB.
  bitmap_.ShowBitmapCentred("menu.bmp");
  struct Tile {
    std::span<uint8_t>* block;
    int16_t x1, y1, x2, y2;
  };
  // Corners are inclusive, so neighbouring tiles share their edges; the middle and right ones
  // share columns 418 to 426.
  const std::array<Tile, 6> tiles{{{&MenuTile1, 0, 0, 213, 240},
                                   {&MenuTile2, 213, 0, 426, 240},
                                   {&MenuTile3, 418, 0, 640, 240},
                                   {&MenuTile4, 0, 240, 213, 480},
                                   {&MenuTile5, 213, 240, 426, 480},
                                   {&MenuTile6, 418, 240, 640, 480}}};
  for (const Tile& tile : tiles) {
    *tile.block = GetMem(ImageSize(tile.x1, tile.y1, tile.x2, tile.y2));
    GetImage(tile.x1, tile.y1, tile.x2, tile.y2, *tile.block);
  }
}

void Game::PlayClosing() {
  SetColor(0);
  Line(0, 0, GetMaxX(), 0);
  Line(0, GetMaxY(), GetMaxX(), GetMaxY());
  Line(0, 0, 0, GetMaxY());
  Line(GetMaxX(), 0, GetMaxX(), GetMaxY());
  SetLineStyle(pc::DottedLn, 0, pc::ThickWidth);
  ClosingRadius = 400;
  // The last radius is -1, which the library takes as 65535: nothing is drawn.
  ForTo(LoopStep, 0, 400, [&] {
    // The step comes before the drawing: 401 passes take the radius from 399 down to -1.
    ClosingRadius = static_cast<int16_t>(ClosingRadius - 1);
    Circle(320, 240, static_cast<uint16_t>(ClosingRadius));
  });
  Delay(5000);
  CloseGraph();
  Halt(0);
}

void Game::ReadMouse() {
  // Function 3 of the mouse driver returns the buttons in BX, 1 for left and 2 for right, and the
  // position in CX and DX.
  MouseRegs.AX = 3;
  Intr(0x33, MouseRegs);
}

void Game::FollowPointer() {
  // The pointer is unsigned and the crosshair's centre signed: compared as numbers.
  if (static_cast<int32_t>(CrossX) + 8 != MouseRegs.CX ||
      static_cast<int32_t>(CrossY) + 8 != MouseRegs.DX) {
    // The old square goes back while CrossX and CrossY still point at it; DrawCrosshair then saves
    // the new one. With the corner at 312, 232 and the pointer at 320, 240 nothing is redrawn,
    // which also keeps the toggle from hiding the crosshair.
    PutImage(CrossX, CrossY, CrossBackground, pc::CopyPut);
    CrossX = static_cast<int16_t>(MouseRegs.CX - 8);
    CrossY = static_cast<int16_t>(MouseRegs.DX - 8);
    DrawCrosshair();
  }
}

}  // namespace hunt

/*
 * Runs the game as a loop over screens, after a start-up that fills the image blocks the screens
 * draw from. Each pass runs one screen and takes the next from it, until the closing halts the
 * program. The pointer reaches the game through the register block shared with the mouse module,
 * and the crosshair is moved by restoring what lay under it.
 */
#include "hunt/program.h"

#include "hunt/counted_loop.h"

namespace hunt {

void Main(pc::Machine& machine) {
  Game game(machine);
  game.Run();
}

// MouseRegs is a reference to the block inside mouse_, so a request made by either side is seen by
// both.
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
      // No break is needed: PlayClosing ends the program and does not return.
      case Screen::Closing:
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

  BlueBeamShots = 0;
  GreenBeamShots = 0;
  BlueBeamReady = 1;
  GreenBeamReady = 1;

  // Both corners are included, so 0 to 16 is a 17x17 square with its centre at 8.
  CrossImage1 = GetMem(ImageSize(0, 0, 16, 16));
  CrossImage2 = GetMem(ImageSize(0, 0, 16, 16));
  CrossBackground = GetMem(ImageSize(0, 0, 16, 16));

  mouse_.MouseInit();
  // Replaces the window MouseInit set: with x from 12 to 631 and the centre at +8, the crosshair's
  // square stays within columns 4 to 639.
  mouse_.MouseSetWindow(12, 12, 631, 472);
  mouse_.MouseSetPos(320, 240);
  // MouseInit leaves the driver's cursor showing; it is hidden because the game draws its own
  // crosshair.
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
  GetImage(0, 0, 16, 16, CrossImage2);
  ClearDevice();

  for (size_t k = 0; k < MonsterImages.size(); ++k) {
    bitmap_.ShowBitmapFixed(kMonsterFiles[k]);
    MonsterImages[k] = GetMem(ImageSize(150, 1, 1, 100));
    GetImage(150, 1, 1, 100, MonsterImages[k]);
    // Images are captured from the screen itself, so each picture is cleared before the next is
    // shown.
    ClearDevice();
  }

  bitmap_.ShowBitmapCentred("menu.bmp");
  for (size_t k = 0; k < MenuTiles.size(); ++k) {
    const MenuTilePlace& t = kMenuTilePlaces[k];
    MenuTiles[k] = GetMem(ImageSize(t.x1, t.y1, t.x2, t.y2));
    GetImage(t.x1, t.y1, t.x2, t.y2, MenuTiles[k]);
  }
}

void Game::PlayClosing() {
  SetColor(0);
  Line(0, 0, GetMaxX(), 0);
  Line(0, GetMaxY(), GetMaxX(), GetMaxY());
  Line(0, 0, 0, GetMaxY());
  Line(GetMaxX(), 0, GetMaxX(), GetMaxY());
  SetLineStyle(pc::DottedLn, 0, pc::ThickWidth);
  // 400 is the distance from the centre (320, 240) to the corner (0, 0), so the black rings close
  // in from the corners. The radius is lowered before drawing, which makes the first ring 399.
  ClosingRadius = 400;
  // The last radius is -1, which the library takes as 65535: nothing is drawn.
  ForTo(LoopStep, 0, 400, [&] {
    ClosingRadius = static_cast<int16_t>(ClosingRadius - 1);
    Circle(320, 240, static_cast<uint16_t>(ClosingRadius));
  });
  Delay(5000);
  CloseGraph();
  Halt(0);
}

void Game::ReadMouse() {
  MouseRegs.AX = 3;
  Intr(0x33, MouseRegs);
}

void Game::FollowPointer() {
  // The pointer is unsigned and the crosshair's centre signed: compared as numbers.
  if (static_cast<int32_t>(CrossX) + 8 != MouseRegs.CX ||
      static_cast<int32_t>(CrossY) + 8 != MouseRegs.DX) {
    // The background goes back while CrossX and CrossY still hold the old corner; after they
    // change, it would land in the wrong place.
    PutImage(CrossX, CrossY, CrossBackground, pc::CopyPut);
    CrossX = static_cast<int16_t>(MouseRegs.CX - 8);
    CrossY = static_cast<int16_t>(MouseRegs.DX - 8);
    DrawCrosshair();
  }
}

}  // namespace hunt

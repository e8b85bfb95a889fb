#include <array>
#include <optional>

#include "hunt/program.h"

namespace hunt {
namespace {

struct MenuItem {
  int16_t y;
  const char* initial;
  const char* rest;
  const char* whole;
  int16_t band_top, band_bottom;  // CrossY strictly between them highlights the item
  std::optional<Screen> action;   // where a click leads; OPTIONS leads nowhere
};

constexpr std::array<MenuItem, 4> kItems{{
    {190, "N", "EW GAME", "NEW GAME", 170, 210, Screen::Hunt},
    {265, "O", "PTIONS", "OPTIONS", 245, 285, std::nullopt},
    {330, "C", "REDIT", "CREDIT", 310, 350, Screen::Credits},
    {400, "E", "XIT", "EXIT", 380, 420, Screen::Closing},
}};

constexpr uint8_t kEscape = 27;

}  // namespace

Screen Game::RunMenu() {
  TargetVisible = 0;
  HitCount = 0;
  ShownCount = 0;
  SetTextStyle(pc::DefaultFont, pc::HorizDir, 1);
  ClearDevice();
  NoSound();
  EllipseCentreX = 530;
  EllipseCentreY = 85;
  TargetY = 45;
  CrossX = static_cast<int16_t>(320 - BlastRadius);
  CrossY = static_cast<int16_t>(240 - BlastRadius);
  // Drawn on the cleared screen, so CrossBackground holds a blank square that the first move puts
  // back onto the picture.
  DrawCrosshair();
  ClearDevice();
  for (size_t k = 0; k < MenuTiles.size(); ++k) {
    PutImage(kMenuTilePlaces[k].put_x, kMenuTilePlaces[k].y1, MenuTiles[k], pc::CopyPut);
  }

  for (;;) {
    SetColor(0);
    Randomize();
    EllipseColour = static_cast<int16_t>(Random(16));
    if (EllipseColour == 1) EllipseColour = static_cast<int16_t>(Random(16));
    FillEllipse(EllipseCentreX, EllipseCentreY, static_cast<uint16_t>(TargetY), 45);
    OutTextXY(510, 85, "Dovmi");

    // The ellipse shrinks to 2 and grows back to 44, a new fill colour on every growing pass.
    TargetY = static_cast<int16_t>(TargetY - 1);
    if (TargetY == 1) TargetVisible = 1;
    if (TargetVisible == 1) {
      TargetY = static_cast<int16_t>(TargetY + 2);
      SetFillStyle(pc::SolidFill, static_cast<uint16_t>(EllipseColour));
    }
    if (TargetY == 45) {
      TargetVisible = 0;
      SetFillStyle(pc::SolidFill, static_cast<uint16_t>(EllipseColour));
    }

    Delay(500);
    ReadMouse();
    FollowPointer();
    if (MouseRegs.BX == 2) FireGreenBeam();
    if (MouseRegs.BX == 1) FireBlueBeam();
    SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
    SetWriteMode(pc::CopyPut);

    SetColor(10);
    for (const MenuItem& item : kItems) OutTextXY(500, item.y, item.initial);
    SetColor(2);
    for (const MenuItem& item : kItems) OutTextXY(508, item.y, item.rest);

    // At exactly 450 the column flag keeps its value.
    if (CrossX > 450) InMenuColumn = 1;
    if (CrossX < 450) InMenuColumn = 0;
    if (CrossX > 600) InMenuColumn = 0;

    for (const MenuItem& item : kItems) {
      if (InMenuColumn != 1 || CrossY <= item.band_top || CrossY >= item.band_bottom) continue;
      SetColor(15);
      OutTextXY(500, item.y, item.whole);
      if ((MouseRegs.BX == 1 || MouseRegs.BX == 2) && item.action) {
        if (item.action == Screen::Hunt) {
          BlastRadius = 0;
          ClosingRadius = 0;
          TargetY = 0;
          TargetVisible = 0;
          XInRange = 0;
          EllipseColour = 0;
          ShownCount = 0;
        }
        return *item.action;
      }
    }

    if (!KeyPressed()) continue;
    LastKey = ReadKey();
    if (LastKey == 'n') return Screen::Hunt;
    if (LastKey == 'e') return Screen::Closing;
    if (LastKey == 'c') return Screen::Credits;
    // The sequence 0 6 2 3, or any tail of it, starts a hunt; each step waits for its key.
    if (LastKey == '0') LastKey = ReadKey();
    if (LastKey == '6') LastKey = ReadKey();
    if (LastKey == '2') LastKey = ReadKey();
    if (LastKey == '3') return Screen::Hunt;
    if (LastKey == kEscape) return Screen::Closing;
  }
}

}  // namespace hunt

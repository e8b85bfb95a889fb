/*
 * Shows a card of text that the player moves over a picture with the mouse or the arrow keys,
 * until the left button alone is down or Escape is pressed. Each move puts the saved background
 * back, changes the corner and calls DrawCard, so CardBackground has to match the card's current
 * corner. The pointer is kept 8 pixels right of and below that corner.
 */
#include "hunt/program.h"

namespace hunt {
namespace {

constexpr uint8_t kEscape = 27;

}  // namespace

void Game::ShowCredits() {
  ClearDevice();
  Card card;
  card.CardImage = GetMem(ImageSize(0, 0, 64, 64));
  card.CardBackground = GetMem(ImageSize(0, 0, 64, 64));
  mouse_.MouseInit();
  // The pointer limits keep the whole card on the screen: at 570, 420 its corner is 562, 412 and
  // its far corner 626, 476.
  mouse_.MouseSetWindow(12, 12, 570, 420);
  mouse_.MouseSetPos(320, 240);
  mouse_.MouseHide();

  // The card: four lines in colour 15 on black, captured from the top-left corner.
  SetColor(15);
  SetLineStyle(pc::SolidLn, 0, pc::ThickWidth);
  OutTextXY(1, 1, "Kelmovi");
  OutTextXY(1, 14, "D\xA2mvar");
  OutTextXY(1, 31, "Tel.:");
  OutTextXY(1, 45, "318-096");
  GetImage(0, 0, 64, 64, card.CardImage);
  ClearDevice();

  card.CardX = 312;
  card.CardY = 232;
  bitmap_.ShowBitmapCentred("kvp.bmp");
  DrawCard(card);

  // The button state tested first is what the mouse reset left in BX; later the last reading's.
  while (MouseRegs.BX != 1) {
    ReadMouse();
    if (static_cast<int32_t>(card.CardX) + 8 != MouseRegs.CX ||
        static_cast<int32_t>(card.CardY) + 8 != MouseRegs.DX) {
      // This must come before the corner changes, as the saved square belongs to the old place.
      PutImage(card.CardX, card.CardY, card.CardBackground, pc::CopyPut);
      card.CardX = static_cast<int16_t>(MouseRegs.CX - 8);
      card.CardY = static_cast<int16_t>(MouseRegs.DX - 8);
      DrawCard(card);
    }
    if (!KeyPressed()) continue;
    card.Key = ReadKey();
    PutImage(card.CardX, card.CardY, card.CardBackground, pc::CopyPut);
    switch (card.Key) {
      case 'H':
        card.CardY = static_cast<int16_t>(card.CardY - 1);
        break;
      case 'P':
        card.CardY = static_cast<int16_t>(card.CardY + 1);
        break;
      case 'M':
        card.CardX = static_cast<int16_t>(card.CardX + 1);
        break;
      case 'K':
        card.CardX = static_cast<int16_t>(card.CardX - 1);
        break;
      default:
        break;
    }
    DrawCard(card);
    // Without this the next mouse reading would differ from the card's place and pull it back.
    mouse_.MouseSetPos(static_cast<int16_t>(card.CardX + 8), static_cast<int16_t>(card.CardY + 8));
    if (card.Key == kEscape) break;
  }
  FreeMem(card.CardBackground);
  FreeMem(card.CardImage);
}

void Game::DrawCard(Card& card) {
  // The background is saved before the card covers it. XOR with the card's black leaves the
  // picture visible around the letters.
  GetImage(card.CardX, card.CardY, static_cast<int16_t>(card.CardX + 64),
           static_cast<int16_t>(card.CardY + 64), card.CardBackground);
  PutImage(card.CardX, card.CardY, card.CardImage, pc::XORPut);
}

}  // namespace hunt

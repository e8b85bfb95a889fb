// The game as one object: the program-wide variables, the modules it calls down into, and one
// member function a routine. The screens hand over to each other through Run's loop. Main runs it;
// tests read its variables through state().
#pragma once

#include <cstdint>
#include <span>

#include "hunt/bitmap.h"
#include "hunt/mouse.h"
#include "hunt/panel.h"
#include "hunt/startup.h"
#include "hunt/state.h"
#include "platform/machine/dos.h"

namespace hunt {

// Runs the whole game on the machine; it ends by ending the program (pc::ProgramExit).
void Main(pc::Machine& machine);

// The screen to go to next. Each screen routine returns the one it leaves for, so that screens
// entering each other do not pile up on the stack.
enum class Screen { Menu, Hunt, Credits, Closing };

class Game : private pc::Dos, private GameState {
 public:
  explicit Game(pc::Machine& machine);

  // Start-up, then the screens until the program ends.
  [[noreturn]] void Run();

  // A read-only view of the program-wide variables and of the mouse registers.
  const GameState& state() const { return *this; }
  const pc::Registers& mouse_registers() const { return mouse_.MouseRegs; }

 private:
  // The credits screen's own state, alive while that screen runs.
  struct Card {
    int16_t CardX = 0;
    int16_t CardY = 0;
    std::span<uint8_t> CardImage;
    std::span<uint8_t> CardBackground;
    uint8_t Key = 0;
  };

  void StartUp();
  void ShowTitle();
  Screen RunMenu();
  void ShowCredits();
  void DrawCard(Card& card);
  [[noreturn]] void PlayClosing();

  Screen RunHunt();
  void HuntIntro();
  void BlastStep();
  void ShowTally();

  void SpawnTarget();
  void CheckHit();

  void DrawCrosshair();
  void FireGreenBeam();
  void FireBlueBeam();
  // One pass of a beam: the two lines in the colour, the first ending `reach` right of the corner.
  void DrawBeamPass(uint16_t colour, int16_t reach);

  // Request 3: buttons into BX, the pointer into CX and DX.
  void ReadMouse();
  // The crosshair moved to the pointer when the pointer is off its centre.
  void FollowPointer();

  Panel panel_;
  Mouse mouse_;
  Bitmap bitmap_;
  Startup startup_;
  pc::Registers& MouseRegs;
};

}  // namespace hunt

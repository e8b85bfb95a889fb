// The practice program as one object: its program-wide variables and one member function a
// routine. Main runs it; tests read its variables through state().
#pragma once

#include <cstdint>

#include "aim/state.h"
#include "platform/machine/dos.h"

namespace aim {

// Runs the whole program on the machine; it ends by ending the program (pc::ProgramExit).
void Main(pc::Machine& machine);

class Practice : private pc::Dos, protected PracticeState {
 public:
  explicit Practice(pc::Machine& machine) : pc::Dos(machine) {}

  // The whole program: logo, length question, practice loop, tally. Ends through Halt.
  [[noreturn]] void Run();

  // A read-only view of the program-wide variables.
  const PracticeState& state() const { return *this; }

 protected:
  // The routines; a test reaches one through a class of its own.
  void ShowLogo();
  void AskLength();
  void PracticeLoop();
  void DrawAim();
  void SpawnDisc();
  void ShowShot();
  void CheckDiscHit();
  [[noreturn]] void ShowTally();

 private:
  // Polls until a key is waiting and reads it; for an extended key, its scan code.
  uint8_t ReadKeyCode();
  void ApplyKey();
  void DrawDisc();
};

}  // namespace aim

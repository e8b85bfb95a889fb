// The practice program as one object: its program-wide variables and one member function a routine.
#pragma once

#include <cstdint>

#include "platform/dos.h"

namespace aim {

class Practice : private pc::Dos {
 public:
  explicit Practice(pc::Machine& machine) : pc::Dos(machine) {}

  // The whole program: logo, length question, practice loop, tally. Ends through Halt.
  [[noreturn]] void Run();

  void ShowLogo();
  void AskLength();
  void PracticeLoop();
  void DrawAim();
  void SpawnDisc();
  void ShowShot();
  void CheckDiscHit();
  [[noreturn]] void ShowTally();

  // The program-wide variables, all 0 at start. Public so that tests can set up and read a state.
  int16_t AimX = 0;
  int16_t AimY = 0;
  int16_t AimRadiusX = 0;
  int16_t AimRadiusY = 0;
  int16_t AimColour = 0;
  int16_t DiscX = 0;
  int16_t DiscY = 0;
  int16_t DiscShown = 0;
  int16_t DiscXInRange = 0;
  int16_t HitTally = 0;
  int16_t KeyCount = 0;
  int16_t PracticeLength = 0;
  uint8_t PracticeKey = 0;
  uint8_t WaitKey = 0;

 private:
  // Polls until a key is waiting and reads it; for an extended key, its scan code.
  uint8_t ReadKeyCode();
  void ApplyKey();
  void DrawDisc();
};

}  // namespace aim

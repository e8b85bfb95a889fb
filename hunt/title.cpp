#include "hunt/counted_loop.h"
#include "hunt/program.h"

namespace hunt {

void Game::ShowTitle() {
  // The menu's first entry places the crosshair at 320 - 9, 240 - 9.
  BlastRadius = 9;
  int16_t driver = pc::Detect;
  int16_t mode = 0;
  InitGraph(driver, mode, "");
  if (GraphResult() != pc::grOk) Halt(1);
  SetColor(4);
  bitmap_.ShowBitmapCentred("ZUVMEKO.bmp");
  Delay(2000);
  // The wipe: a black line a row, slowed by a busy wait of colour changes.
  ForTo(LoopStep, 0, 480, [&] {
    Delay(10);
    ForTo(BusyCount, 0, 5000, [&] { SetColor(0); });
    Line(0, LoopStep, 640, LoopStep);
  });
  SetTextStyle(pc::DefaultFont, pc::HorizDir, 2);
  ClearDevice();
}

}  // namespace hunt

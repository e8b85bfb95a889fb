/*
 * Registers the driver and font in memory before opening the graphics mode, since InitGraph can
 * use only a driver registered by then; a failed step halts, so later ones can rely on it.
 */
#include "hunt/startup.h"

namespace hunt {

void Startup::StartGraphics() {
  if (RegisterBGIdriver(&pc::EgaVgaDriver) < 0) {
    WriteLn("Could not include EGAVGA.OBJ");
    Halt(1);
  }
  if (RegisterBGIfont(&pc::TriplexFontImage) < 0) {
    WriteLn("Could not include TRIP.OBJ");
    Halt(2);
  }
  GraphDriver = pc::VGA;
  GraphMode = pc::VGAHi;
  InitGraph(GraphDriver, GraphMode, "");
  if (GraphResult() != pc::grOk) {
    WriteLn("Could not initiate graphic mode");
    Halt(3);
  }
}

}  // namespace hunt

// What a real-time host (the window, the page) gives the real-time core: its clock, its events,
// its sleep and its picture. Everything else of a turn is the core's (real_time_core.h).
#pragma once

#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/script/script.h"

namespace pc::host {

class RealTimeHost {
 public:
  virtual ~RealTimeHost() = default;

  // The host's monotonic clock in nanoseconds.
  virtual int64_t Now() = 0;
  // Reads the host's events: the player's input goes to the core's queue, the host's own controls
  // act (and may pause the core, change its rate or interrupt the run).
  virtual void Pump(Machine& machine) = 0;
  // Gives the host's system up to `ns` (0: a mere turn), less when input arrives and
  // `wake_on_input`. The core pumps after it.
  virtual void Wait(Machine& machine, int64_t ns, bool wake_on_input) = 0;
  // The run is to end at the next yield (the window closed, another run asked for): sleeps stop,
  // and the core ends the program.
  virtual bool Interrupted() const = 0;

  // A frame handed over now would be seen: the host has a display, and (the page) no frame still
  // waits for the browser to draw it.
  virtual bool FrameWanted() = 0;
  // The host must show its picture again though the screen did not change (a window uncovered).
  virtual bool Redraw() const { return false; }
  // Looks at the screen and shows it when it changed or Redraw asks; true when it changed.
  virtual bool Present(const Machine& machine) = 0;

  // The program placed the driver's pointer: a host whose pointer can be moved moves it there.
  virtual void PointAt(const Machine&) {}
  // A replay played as the run's input reached a shot line, or its end.
  virtual void Shot(const script::Command&, const Machine&) {}
  virtual void ReplayEnded() {}
};

}  // namespace pc::host

// The backend that does nothing of its own: it never waits, posts no input, shows nothing and
// never ends the program. Tests and benches that drive a machine's parts directly run on it; a hook
// may look at the machine, or post input, at every yield.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/machine/backend.h"

namespace pc::headless {

class NullBackend : public Backend {
 public:
  void Yield(Machine& machine, YieldReason why, uint32_t ms) override {
    if (on_yield) on_yield(machine, why, ms);
  }
  bool OpenDisplay(Machine&) override { return display; }
  void ToneChanged(int64_t, uint16_t) override {}

  bool display = true;  // false: the graphics mode cannot be opened
  std::function<void(Machine&, YieldReason, uint32_t)> on_yield;
};

}  // namespace pc::headless

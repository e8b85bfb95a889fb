// The host's clocks: the monotonic one in nanoseconds, the one time base of the hosts' pacing,
// frames, sound and latency figures, and the local time of day a run starts at.
#pragma once

#include <chrono>
#include <cstdint>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/machine/types.h"

namespace pc::host {

inline int64_t HostNow() {
#ifdef __EMSCRIPTEN__
  // performance.now in one call out, where the steady clock takes several (through an exception
  // wrapper and clock_gettime): the page reads the clock at every look.
  return static_cast<int64_t>(emscripten_get_now() * 1e6);
#else
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}

// The host's local time of day, to the hundredth.
TimeOfDay HostTimeOfDay();

}  // namespace pc::host

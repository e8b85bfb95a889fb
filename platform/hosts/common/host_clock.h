// The host's clocks: the monotonic one in nanoseconds, the one time base of the hosts' pacing,
// frames, sound and latency figures, and the local time of day a run starts at.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/machine/types.h"

namespace pc::host {

inline int64_t HostNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The host's local time of day, to the hundredth.
TimeOfDay HostTimeOfDay();

}  // namespace pc::host

// The host's monotonic clock in nanoseconds, the one time base of the window's pacing, frames,
// sound and latency figures.
#pragma once

#include <chrono>
#include <cstdint>

namespace pc::host {

inline int64_t HostNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace pc::host

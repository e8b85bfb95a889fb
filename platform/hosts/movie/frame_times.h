// When a movie's frames fall: frame k at k/30 s of emulated time, shown as the first yield at or
// after that time finds the screen.
#pragma once

#include <cstdint>

namespace pc::movie {

inline constexpr int kFramesPerSecond = 30;

inline int64_t FrameNs(int64_t k) {
  return k * 1'000'000'000 / kFramesPerSecond;
}

// The last frame whose time has come at `at_ns`.
inline int64_t LastFrameBy(int64_t at_ns) {
  int64_t k = at_ns / 1'000'000'000 * kFramesPerSecond;
  while (FrameNs(k + 1) <= at_ns) ++k;
  return k;
}

}  // namespace pc::movie

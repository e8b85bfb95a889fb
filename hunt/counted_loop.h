// A counted loop as the game's loops run: the body runs for v = from, from + 1, ..., to, and v
// keeps the last value afterwards.
#pragma once

#include <cstdint>

namespace hunt {

template <typename Body>
void ForTo(int16_t& v, int16_t from, int16_t to, Body body) {
  if (from > to) return;
  v = from;
  for (;;) {
    body();
    if (v == to) return;
    ++v;
  }
}

}  // namespace hunt

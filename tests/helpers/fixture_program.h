// A small program of the tests' own, run in a real window by window_fixture and headless by
// the tests: coloured stripes, a marker that follows the mouse, a bar for each key, tones.
#pragma once

#include "platform/machine/machine.h"

namespace window_fixture {

enum class Mode {
  Play,   // polls the mouse and the keys and never waits; Escape ends it
  Delay,  // waits in a loop of Delay(10); Escape ends it
          // (both then write "bye" on the text screen and end at the next key, writing its code)
  Tones,  // sounds 1000, 2000 and 1000 Hz for 300 ms each and ends
};

// Screen layout the tests check.
inline constexpr int kStripeWidth = 40;   // colour c fills x = 40c .. 40c + 39
inline constexpr int kStripeHeight = 60;  // y = 0 .. 59
inline constexpr int kMarkerSize = 8;     // the mouse marker's square, top-left at the pointer
inline constexpr int kKeyBarY = 440;      // key bars: 16x16 at x = 20n, colour = code mod 16
inline constexpr int kMarkerColour = 14;  // 12 while a button is held
inline constexpr int kHeldColour = 12;

void Main(pc::Machine& machine, Mode mode);

}  // namespace window_fixture

// The pacing the window and the page share (real_time_core.*): how far the machine may run ahead
// of the host, how often the host looks at its input, and how often it shows a frame.
#pragma once

#include <cstdint>

namespace pc::host {

// The machine may run this far ahead of the host before the host sleeps, while the picture
// changes: a polling loop that draws wakes the host once in this time.
inline constexpr int64_t kSlackNs = 8'000'000;
// The same while the picture stands still and the program polls: it wakes the host twenty times a
// second, and input still ends the sleep at once.
inline constexpr int64_t kIdleSlackNs = 50'000'000;
// Furthest while it waits for a key on a picture that stands still, since a key ends the sleep at
// once.
inline constexpr int64_t kKeyWaitSlackNs = 100'000'000;
// Input is read at most this often while the program runs without sleeping; a sleep ends at once
// on input.
inline constexpr int64_t kPumpIntervalNs = 4'000'000;
// A frame at most this often where the display tells no rate of its own (60 Hz).
inline constexpr int64_t kFrameIntervalNs = 16'666'667;
// A program that never sleeps (a host too slow for it) still gives the host's system a turn this
// often.
inline constexpr int64_t kTurnIntervalNs = 16'000'000;
// A program polling the keyboard yields every few tens of microseconds, and each look at the host
// costs a read of its clock at least: the host looks when something may be due, and never sooner
// than this much emulated time after its last look.
inline constexpr int64_t kLookIntervalNs = 500'000;
// What a paused host waits for an event before it looks again.
inline constexpr int64_t kPausedWaitNs = 250'000'000;
// Fast forward runs the emulated clock this many times as fast as the host's: the title's wipe
// (12.5 s to the menu) passes in 0.6 s and the closing's wait (6.7 s) in 0.3 s, while a held key
// adds seconds of emulated time, not hours, so that a replay of the run stays short.
inline constexpr int kFastMultiple = 20;

}  // namespace pc::host

// The emulated clock: the one time line of a machine. Every operation of the machine advances it by
// what the operation took on a period PC (see costs.h); Delay advances it by its milliseconds. The
// time of day, the random seed, the speaker's record and all input timing read it. Delay and
// GetTime are the runtime's calls, charged as they cost; the rest is free.
#pragma once

#include <cstdint>

#include "platform/machine/types.h"

namespace pc {

class Machine;

class Clock {
 public:
  Clock(Machine& m, TimeOfDay start) : m_(m), start_(start) {}

  // Waits `ms` milliseconds of emulated time.
  void Delay(uint16_t ms);
  // The time of day, as DOS's get-time call gives it.
  void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths);

  // Nanoseconds of emulated time since the machine was made.
  int64_t Now() const { return mark_ns_ - to_mark_ns_; }
  double NowMs() const { return static_cast<double>(Now()) / 1e6; }
  void Advance(int64_t ns) { to_mark_ns_ -= ns; }

  // A mark on the time line, which the cheapest calls look for as they advance the clock: the
  // clock keeps the time left to it, so that such a call's charge and test are one subtraction.
  // True when the mark is reached.
  bool AdvanceToMark(int64_t ns) {
    to_mark_ns_ -= ns;
    return to_mark_ns_ <= 0;
  }
  // The time left to the mark, which a run of calls may count down itself (PixelRun).
  int64_t ToMark() const { return to_mark_ns_; }
  void SetMark(int64_t at_ns) {
    to_mark_ns_ += at_ns - mark_ns_;
    mark_ns_ = at_ns;
  }

  // The time of day: the start time plus the emulated time, wrapping at midnight.
  TimeOfDay TimeOfDayNow() const;

 private:
  Machine& m_;
  TimeOfDay start_;
  int64_t to_mark_ns_ = 0;  // the time is mark_ns_ less this
  int64_t mark_ns_ = 0;
};

}  // namespace pc

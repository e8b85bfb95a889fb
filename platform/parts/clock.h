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
  int64_t Now() const { return now_ns_; }
  double NowMs() const { return static_cast<double>(now_ns_) / 1e6; }
  void Advance(int64_t ns) { now_ns_ += ns; }

  // The time of day: the start time plus the emulated time, wrapping at midnight.
  TimeOfDay TimeOfDayNow() const;

 private:
  Machine& m_;
  TimeOfDay start_;
  int64_t now_ns_ = 0;
};

}  // namespace pc

// A run's course in emulated time, digested: every yield's reason, length and moment with the
// speaker's tone then, and the screen at each Delay's start and at the end. Two runs that digest
// alike yielded at the same moments and showed the same screens, so a recorded digest pins a whole
// run down. Watch every yield of the run (a session's watch over all reasons), then Finish.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>

#include "platform/machine/backend.h"
#include "platform/machine/machine.h"

namespace pc::testing {

struct RunTrace {
  std::array<uint64_t, kYieldReasons> yields{};  // by reason
  uint64_t course = 0;                           // every yield: reason, ms, emulated time, tone
  uint64_t screens = 0;                          // at each Delay's start, and the last
  int64_t end_ns = 0;
  size_t heap = 0;
  uint64_t machine_yields = 0;  // as the machine counted them: all of them were watched if equal

  bool operator==(const RunTrace&) const = default;
};
std::ostream& operator<<(std::ostream& out, const RunTrace& trace);

class RunTracer {
 public:
  void Look(Machine& m, YieldReason why, uint32_t ms);
  RunTrace Finish(Machine& m);

 private:
  // FNV-1a, a 64-bit word at a time.
  struct Digest {
    uint64_t hash = 0xCBF29CE484222325ULL;
    void Add(uint64_t word) { hash = (hash ^ word) * 0x100000001B3ULL; }
    void AddScreen(const Machine& m);
  };
  RunTrace trace_;
  Digest course_, screens_;
};

}  // namespace pc::testing

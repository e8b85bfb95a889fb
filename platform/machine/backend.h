// What a machine needs from its host: a place to show the screen, take input, sound the speaker and
// pace time. The headless backend (tests, pcrun), the null backend, the window backend and the
// page's backend implement it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <limits>
#include <string_view>

namespace pc {

class Machine;

// Thrown to end the program from anywhere, with its exit code; Machine::Run catches it.
struct ProgramExit {
  int code = 0;
};

// A backend ends the program from inside a yield with this: unless the program is already ending,
// since a clean-up that waits while the stack unwinds must not throw a second time.
inline void EndProgramFromHost(int code) {
  if (std::uncaught_exceptions() == 0) throw ProgramExit{code};
}

// Why the machine yields to its backend.
enum class YieldReason {
  Tick,         // emulated time went on by a millisecond of work; no input is taken here
  DelayBegins,  // a Delay of `ms` starts
  Delaying,     // inside a Delay
  KeyWait,      // KeyPressed, ReadKey or a console read looked for a key and found none
  Poll,         // any other poll: a KeyPressed that found a key, a mouse driver call
};
inline constexpr size_t kYieldReasons = 5;

// Some of the reasons for a yield.
class YieldReasons {
 public:
  constexpr YieldReasons(std::initializer_list<YieldReason> reasons) {
    for (YieldReason why : reasons) bits_ |= Bit(why);
  }
  static constexpr YieldReasons All() {
    return {YieldReason::Tick, YieldReason::DelayBegins, YieldReason::Delaying,
            YieldReason::KeyWait, YieldReason::Poll};
  }
  constexpr bool Has(YieldReason why) const { return (bits_ & Bit(why)) != 0; }

 private:
  static constexpr unsigned Bit(YieldReason why) { return 1u << static_cast<unsigned>(why); }
  unsigned bits_ = 0;
};

// When a backend next wants its turn: for each reason of a yield, the emulated time from which on a
// yield of that reason reaches it. The machine passes over the backend at an earlier yield, so that
// a backend that knows it has nothing to do for a while costs a comparison a yield. All zero (every
// yield reaches the backend) unless the backend says otherwise.
class NextTurns {
 public:
  static constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

  int64_t At(YieldReason why) const { return at_ns_[static_cast<size_t>(why)]; }
  // From `at_ns` on for this reason; for every reason.
  void Set(YieldReason why, int64_t at_ns) { at_ns_[static_cast<size_t>(why)] = at_ns; }
  void SetAll(int64_t at_ns) { at_ns_.fill(at_ns); }
  // No later than `at_ns` for each reason; for those of `reasons`.
  void NoLaterThan(int64_t at_ns, YieldReasons reasons = YieldReasons::All()) {
    for (size_t i = 0; i < kYieldReasons; ++i) {
      if (reasons.Has(static_cast<YieldReason>(i)) && at_ns < at_ns_[i]) at_ns_[i] = at_ns;
    }
  }
  void NoLaterThan(const NextTurns& other) {
    for (size_t i = 0; i < kYieldReasons; ++i) at_ns_[i] = std::min(at_ns_[i], other.at_ns_[i]);
  }

 private:
  std::array<int64_t, kYieldReasons> at_ns_{};
};

class Backend {
 public:
  virtual ~Backend() = default;

  // The one place where the host takes its turn: it may post input (Machine::Post), present the
  // screen, sleep until the host clock catches up with the emulated one, or end the program by
  // throwing ProgramExit. Input posted here reaches the program at this yield unless `why` is Tick.
  virtual void Yield(Machine& machine, YieldReason why, uint32_t ms) = 0;

  // InitGraph asks for the display; false when it cannot be opened.
  virtual bool OpenDisplay(Machine& machine) = 0;

  // Every change of the speaker, at its emulated time.
  virtual void ToneChanged(int64_t at_ns, uint16_t hz) = 0;

  // Read by the machine at every yield; a backend sets them in its turns.
  const NextTurns& next_turns() const { return next_turns_; }

 protected:
  NextTurns next_turns_;
};

}  // namespace pc

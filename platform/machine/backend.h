// What a machine needs from its host: a place to show the screen, take input, sound the speaker and
// pace time. The headless backend (tests, pcrun), the null backend, the window backend and the
// page's backend implement it.
#pragma once

#include <cstdint>
#include <exception>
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
};

}  // namespace pc

// A machine: the simulated PC a program runs on. It owns every part of the PC and its one emulated
// clock, and talks to its host through a Backend. It is a value: make one, run a program on it,
// throw it away. Nothing in it is global, so tests may run many side by side.
//
// Who calls what: a program calls the parts through the names of pc::Dos; the parts charge their
// cost with Spend and pass every wait and poll through Yield; the backend, from inside Yield, posts
// input with Post and reads the screen, the console and the speaker.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "platform/machine/backend.h"
#include "platform/machine/types.h"
#include "platform/support/memory_folder.h"

namespace pc {

// The parts, declared only: a source that uses one includes its header, so that a change to a
// part rebuilds only what uses it.
class Clock;
class Video;
class Graph;
class Console;
class Keyboard;
class Speaker;
class RandomGenerator;
class MouseDriver;
class Files;
class Heap;

struct MachineConfig {
  std::string program_name = "pc";
  std::filesystem::path dir = ".";     // the program's current directory
  std::optional<MemoryFolder> folder;  // when given, the current directory instead: no disk is read
  TimeOfDay start_time{12, 0, 30, 0};
  bool mouse_present = true;
  size_t heap_bytes = 400 * 1024;
  bool record_tones = false;
  std::ostream* console_out = nullptr;  // UTF-8 copy of the console; none when null
  // A cleared text screen ends the copy's open line, so that a terminal shows the text after it
  // on a line of its own (the window's terminal; pcrun's copy stays as the program wrote it).
  bool clear_ends_copied_line = false;
};

// Input from the host, stamped with the emulated time it happened at.
struct InputEvent {
  enum class Kind { Key, MouseMove, MouseButtons };
  Kind kind = Kind::Key;
  uint8_t code = 0;  // Key: one key code
  int x = 0, y = 0;  // MouseMove: screen point
  uint16_t buttons = 0;
};

class Machine {
  // Declared first: the parts below are made from them.
  MachineConfig config_;
  Backend& backend_;

 public:
  Machine(MachineConfig config, Backend& backend);
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Runs the program to its end and gives its exit code. The speaker is silenced afterwards.
  int Run(const std::function<void(Machine&)>& program);

  // Charges emulated time for work done; yields a Tick each millisecond of it.
  void Spend(int64_t ns);
  // The one place every wait and poll passes through: the backend takes its turn when it wants one
  // (Backend::next_turns), then input that is due is delivered (except at a Tick).
  void Yield(YieldReason why, uint32_t ms = 0);
  // Spend, then Yield: a poll's cost and the poll, in one call.
  void SpendThenYield(int64_t ns, YieldReason why, uint32_t ms = 0);
  // Yields so far, and those at which the backend took its turn: the benches' measure of the
  // yield path.
  uint64_t Yields() const { return yields_; }
  uint64_t Turns() const { return turns_; }
  // The host posts input; it reaches the program at the next wait or poll. At most kMostWaiting
  // inputs wait at once (twice the codes a script line of 64 KiB can hold): past them an input is
  // refused (false), so that a host that posts without letting time pass cannot fill the memory.
  static constexpr size_t kMostWaiting = 131072;
  bool Post(const InputEvent& event);

  // A software interrupt: 0x33 reaches the mouse driver; no other number has a handler.
  void Intr(uint8_t number, Registers& regs);

  // The run-time error stop: the console line "Runtime error N at SSSS:OOOO." and exit code N.
  [[noreturn]] void RunError(int code);
  [[noreturn]] void Halt(int code);

  const MachineConfig& config() const { return config_; }
  Backend& backend() { return backend_; }

  ~Machine();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;

 public:
  // The parts, owned by parts_ and made in the order listed there.
  Clock& clock;
  Video& video;
  Graph& graph;
  Console& console;
  Keyboard& keyboard;
  Speaker& speaker;
  RandomGenerator& random;
  MouseDriver& mouse;
  Files& files;
  Heap& heap;

 private:
  void Deliver();
  // SpendThenYield's yields when one is more than a pass: apart, so that the pass needs no frame.
  [[gnu::noinline]] void TickThenYield(YieldReason why, uint32_t ms);

  std::deque<InputEvent> pending_;
  int64_t last_tick_ns_ = 0;
  uint64_t yields_ = 0, turns_ = 0;
};

}  // namespace pc

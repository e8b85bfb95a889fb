#include "platform/headless/session.h"

#include <exception>
#include <iostream>

#include "platform/frame.h"

namespace pc::headless {
namespace {

MachineConfig ConfigFor(const Options& options, const Script& script) {
  MachineConfig config = options.machine;
  if (script.clock) config.start_time = *script.clock;
  config.record_tones = true;
  return config;
}

// Ends the program from inside a yield, unless it is already ending (a clean-up that waits while
// the stack unwinds must not throw a second time).
void EndProgram(int code) {
  if (std::uncaught_exceptions() == 0) throw ProgramExit{code};
}

}  // namespace

Session::Session(Options options, Script script)
    : options_(std::move(options)), script_(std::move(script)) {
  machine_ = std::make_unique<Machine>(ConfigFor(options_, script_), *this);
}

int Session::Run(const std::function<void(Machine&)>& program) {
  return machine_->Run(program);
}

void Session::Yield(Machine& m, Pause why, uint32_t ms) {
  if (options_.watch) options_.watch(m, why, ms);
  const int64_t now = m.clock.Now();
  if (now >= options_.limit_ms * 1'000'000) {
    if (!limit_reached_) {
      std::cerr << "pcrun: stopped at the limit of " << options_.limit_ms
                << " ms of emulated time\n";
      limit_reached_ = true;
    }
    EndProgram(124);
    return;
  }
  ++turn_;
  // An `until` looks for a yield after the one at which the line before it completed: two in a
  // row wait for two Delays or key waits, and a key put in just before is seen by the program.
  while (next_ < script_.commands.size()) {
    const Command& command = script_.commands[next_];
    switch (command.kind) {
      case Command::Kind::Wait:
        if (wait_until_ns_ < 0) wait_until_ns_ = now + command.ns;
        if (now < wait_until_ns_) return;
        wait_until_ns_ = -1;
        break;
      case Command::Kind::UntilDelay:
        if (done_turn_ == turn_ || why != Pause::DelayBegins || ms != command.ms) return;
        break;
      case Command::Kind::UntilKeyWait:
        if (done_turn_ == turn_ || why != Pause::KeyWait) return;
        break;
      case Command::Kind::Key:
        for (uint8_t code : command.codes) {
          m.Post(InputEvent{.kind = InputEvent::Kind::Key, .code = code});
        }
        break;
      case Command::Kind::Mouse:
        m.Post(InputEvent{.kind = InputEvent::Kind::MouseMove, .x = command.x, .y = command.y});
        break;
      case Command::Kind::Buttons:
        m.Post(InputEvent{.kind = InputEvent::Kind::MouseButtons, .buttons = command.buttons});
        break;
      case Command::Kind::Shot: {
        std::filesystem::path file = command.file;
        if (file.is_relative()) file = options_.shot_dir / file;
        if (!WritePng(ComposeFrame(m), file)) {
          std::cerr << "pcrun: line " << command.line << ": cannot write " << file.string() << "\n";
        }
        break;
      }
      case Command::Kind::Close:
        // As a window's close button: the program ends with 0.
        ++next_;
        done_turn_ = turn_;
        EndProgram(0);
        return;
    }
    ++next_;
    done_turn_ = turn_;
  }
}

bool Session::OpenDisplay(Machine&) {
  return options_.display;
}

// The speaker keeps the record itself.
void Session::ToneChanged(int64_t, uint16_t) {}

}  // namespace pc::headless

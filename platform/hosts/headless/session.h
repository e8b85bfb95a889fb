// A headless run: a machine on a backend that never sleeps and takes its input from a script, so
// that emulated time is the only time and every run is exactly repeatable. Tests and pcrun make a
// Session, run a program on it and then look at the machine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/hosts/headless/own_files.h"
#include "platform/hosts/movie/recording.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/script/script.h"
#include "platform/script/script_player.h"

namespace pc::headless {

struct Options {
  MachineConfig machine;                 // its start_time is overridden by a script's clock line
  bool display = true;                   // false: the graphics mode cannot be opened
  int64_t limit_ms = 600'000;            // the run stops here with exit code 124
  std::filesystem::path shot_dir = ".";  // where relative shot files are written
  std::vector<movie::Recording*> recordings;  // fed at the yields they ask for and every tone;
                                              // owned by the caller
  // Looks at the machine at every yield of `watch_reasons`, before the script takes its turn.
  std::function<void(Machine&, YieldReason, uint32_t)> watch;
  YieldReasons watch_reasons = YieldReasons::All();
  std::vector<OwnFile> own_files;  // the run's script and outputs: no shot may write one
};

// A shot that could not be written: thrown out of the run, which ends there ("line N: cannot
// write FILE: why").
class OutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A recording whose file could not be written: thrown at the next yield after its first failed
// write, so that the run ends there; says why in the system's words.
class RecordingError : public std::runtime_error {
 public:
  RecordingError(const movie::Recording* recording, const std::string& why)
      : std::runtime_error(why), recording_(recording) {}
  const movie::Recording* recording() const { return recording_; }

 private:
  const movie::Recording* recording_;
};

class Session final : public Backend {
 public:
  Session(Options options, script::Script script);
  // A script read as the run goes: its clock line, and its commands as the player asks for them.
  Session(Options options, std::optional<TimeOfDay> clock, script::ScriptPlayer::NextCommand next);

  // Runs the program to its end, the script's end or the limit, and gives the exit code (124 at
  // the limit, with a line on standard error). A shot that cannot be written throws OutputError,
  // one on a file of options.own_files ScriptError, a recording's failed write RecordingError;
  // what the player's commands throw goes through too.
  int Run(const std::function<void(Machine&)>& program);

  Machine& machine() { return *machine_; }
  bool LimitReached() const { return limit_reached_; }

  void Yield(Machine& machine, YieldReason why, uint32_t ms) override;
  bool OpenDisplay(Machine& machine) override;
  void ToneChanged(int64_t at_ns, uint16_t hz) override;

 private:
  void WriteShot(const script::Command& shot, const Machine& m) const;
  // Sets next_turns_ to the first yields at which the script, a recording, the watch or the limit
  // has something to do.
  void PlanTurns();
  // Throws RecordingError for the first recording whose file could not be written.
  void StopAtAFailedRecording();
  int64_t LimitNs() const { return options_.limit_ms * 1'000'000; }

  Options options_;
  std::vector<int64_t> recording_due_ns_;  // when each recording wants its next yield
  std::optional<TimeOfDay> clock_;
  script::ScriptPlayer player_;
  bool limit_reached_ = false;
  std::unique_ptr<Machine> machine_;
};

}  // namespace pc::headless

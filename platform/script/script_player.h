// Plays a script on a machine: at each yield, runs the commands that are due, in order, posting
// their input. The headless session plays its whole input this way in emulated time; the page plays
// an opened replay the same way in real time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/script/script.h"

namespace pc::script {

class ScriptPlayer {
 public:
  // Called for a `shot` line with the machine as it shows now.
  using ShotWriter = std::function<void(const Command& shot, const Machine& machine)>;
  // Told of every input posted, at the emulated time it was posted; may be empty.
  using InputSeen = std::function<void(int64_t at_ns, const InputEvent& event)>;

  // Gives the script's next command, or nullopt after its last; asked as the run reaches each.
  using NextCommand = std::function<std::optional<Command>()>;

  ScriptPlayer(NextCommand next, ShotWriter shot, InputSeen seen = {})
      : next_(std::move(next)), shot_(std::move(shot)), seen_(std::move(seen)) {}
  ScriptPlayer(Script script, ShotWriter shot, InputSeen seen = {});

  // Runs what is due at this yield. True when a `close` line was reached: the caller ends the
  // program as a window's close button does. Throws ScriptError when the lines run at one moment
  // post more input than the machine holds waiting (Machine::kMostWaiting).
  bool Play(Machine& machine, YieldReason why, uint32_t ms);

  // Every line has been run.
  bool Done() const { return ended_; }

  // The yields at which Play has something to do next: from the end of a wait on, every yield of
  // the reason an `until` waits for, any yield while the next line is still to be read; none once
  // every line has run. Play at other yields does nothing.
  NextTurns Next() const;

 private:
  void Post(Machine& machine, const InputEvent& event, const Command& command);
  // The command to run next, asked for when the one before has completed; null after the last.
  const Command* Current();

  NextCommand next_;
  ShotWriter shot_;
  InputSeen seen_;
  std::optional<Command> current_;  // the command to run next
  bool ended_ = false;              // the script has no more commands
  int64_t wait_until_ns_ = -1;      // a Wait in progress
  uint64_t turn_ = 0;               // yields so far
  uint64_t done_turn_ = 0;          // the yield at which the last command completed
};

// Commands held whole, one at a time.
ScriptPlayer::NextCommand CommandsOf(std::vector<Command> commands);

}  // namespace pc::script

#include "platform/script/script_player.h"

#include <string>

#include "platform/parts/clock.h"
#include "platform/script/script_reader.h"

namespace pc::script {

ScriptPlayer::NextCommand CommandsOf(std::vector<Command> commands) {
  // The index lives in the lambda, hence mutable; each command is moved out once, and after the
  // last it keeps giving nullopt.
  return [commands = std::move(commands), next = size_t{0}]() mutable {
    return next < commands.size() ? std::optional<Command>(std::move(commands[next++]))
                                  : std::nullopt;
  };
}

ScriptPlayer::ScriptPlayer(Script script, ShotWriter shot, InputSeen seen)
    : ScriptPlayer(CommandsOf(std::move(script.commands)), std::move(shot), std::move(seen)) {}

const Command* ScriptPlayer::Current() {
  // Once next_ has given nullopt it is not asked again.
  if (!current_ && !ended_) {
    current_ = next_();
    ended_ = !current_;
  }
  return current_ ? &*current_ : nullptr;
}

void ScriptPlayer::Post(Machine& m, const InputEvent& event, const Command& command) {
  // Lines that take no time run one after another within one yield: an endless run of them would
  // never let the program, or the limit, have its turn.
  if (!m.Post(event)) {
    throw ScriptError("line " + std::to_string(command.line) + ": more than " +
                      std::to_string(Machine::kMostWaiting) +
                      " inputs at one moment of emulated time; a wait between them lets the "
                      "program take them");
  }
  if (seen_) seen_(m.clock.Now(), event);
}

bool ScriptPlayer::Play(Machine& m, YieldReason why, uint32_t ms) {
  const int64_t now = m.clock.Now();
  ++turn_;
  // An `until` looks for a yield after the one at which the line before it completed: two in a
  // row wait for two Delays or key waits, and a key put in just before is seen by the program.
  while (const Command* next = Current()) {
    const Command& command = *next;
    switch (command.kind) {
      case Command::Kind::Wait:
        if (wait_until_ns_ < 0) wait_until_ns_ = now + command.ns;
        if (now < wait_until_ns_) return false;
        wait_until_ns_ = -1;
        break;
      case Command::Kind::UntilDelay:
        if (done_turn_ == turn_ || why != YieldReason::DelayBegins || ms != command.ms)
          return false;
        break;
      case Command::Kind::UntilKeyWait:
        if (done_turn_ == turn_ || why != YieldReason::KeyWait) return false;
        break;
      case Command::Kind::Key:
        for (uint8_t code : command.codes) {
          Post(m, InputEvent{.kind = InputEvent::Kind::Key, .code = code}, command);
        }
        break;
      case Command::Kind::Mouse:
        Post(m, InputEvent{.kind = InputEvent::Kind::MouseMove, .x = command.x, .y = command.y},
             command);
        break;
      case Command::Kind::Buttons:
        Post(m, InputEvent{.kind = InputEvent::Kind::MouseButtons, .buttons = command.buttons},
             command);
        break;
      case Command::Kind::Shot:
        shot_(command, m);
        break;
      case Command::Kind::Close:
        current_.reset();
        done_turn_ = turn_;
        return true;
    }
    current_.reset();
    done_turn_ = turn_;
  }
  return false;
}

NextTurns ScriptPlayer::Next() const {
  NextTurns turns;
  if (ended_) {
    turns.SetAll(NextTurns::kNever);
    return turns;
  }
  // A line not yet read is read at the next yield.
  if (!current_) return turns;
  switch (current_->kind) {
    case Command::Kind::Wait:
      if (wait_until_ns_ >= 0) turns.SetAll(wait_until_ns_);
      break;
    case Command::Kind::UntilDelay:
      // SetAll comes first, as it would overwrite the single reason set next. Delays of other
      // lengths are let through too, and Play turns them down.
      turns.SetAll(NextTurns::kNever);
      turns.Set(YieldReason::DelayBegins, 0);
      break;
    case Command::Kind::UntilKeyWait:
      turns.SetAll(NextTurns::kNever);
      turns.Set(YieldReason::KeyWait, 0);
      break;
    default:
      break;
  }
  return turns;
}

}  // namespace pc::script

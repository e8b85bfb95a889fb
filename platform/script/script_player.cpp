#include "platform/script/script_player.h"

#include "platform/parts/clock.h"

namespace pc::headless {

void ScriptPlayer::Post(Machine& m, const InputEvent& event) {
  m.Post(event);
  if (seen_) seen_(m.clock.Now(), event);
}

bool ScriptPlayer::Play(Machine& m, YieldReason why, uint32_t ms) {
  const int64_t now = m.clock.Now();
  ++turn_;
  // An `until` looks for a yield after the one at which the line before it completed: two in a
  // row wait for two Delays or key waits, and a key put in just before is seen by the program.
  while (next_ < script_.commands.size()) {
    const Command& command = script_.commands[next_];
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
          Post(m, InputEvent{.kind = InputEvent::Kind::Key, .code = code});
        }
        break;
      case Command::Kind::Mouse:
        Post(m, InputEvent{.kind = InputEvent::Kind::MouseMove, .x = command.x, .y = command.y});
        break;
      case Command::Kind::Buttons:
        Post(m, InputEvent{.kind = InputEvent::Kind::MouseButtons, .buttons = command.buttons});
        break;
      case Command::Kind::Shot:
        shot_(command, m);
        break;
      case Command::Kind::Close:
        ++next_;
        done_turn_ = turn_;
        return true;
    }
    ++next_;
    done_turn_ = turn_;
  }
  return false;
}

}  // namespace pc::headless

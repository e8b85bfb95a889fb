#include "platform/hosts/common/run_input.h"

#include <algorithm>

#include "platform/parts/clock.h"
#include "platform/script/script_reader.h"

namespace pc::host {

void RunInput::Play(script::Script script, RealTimeHost& host, bool player_takes_over) {
  takes_over_ = player_takes_over;
  player_.emplace(
      std::move(script),
      [&host](const script::Command& shot, const Machine& m) { host.Shot(shot, m); },
      // The replay's input counts as posted, so that the player's never goes on the same moment.
      [this](int64_t at_ns, const InputEvent& event) {
        recorder_.Input(at_ns, event);
        last_post_ns_ = at_ns;
      });
}

void RunInput::Take(Machine& machine, YieldReason why, uint32_t ms, RealTimeHost& host) {
  if (!begun_) {
    begun_ = true;
    recorder_.Begin(machine.clock.Now());
  }
  if (player_ && takes_over_ && queue_.Pressing()) {
    player_.reset();
    host.ReplayEnded();
  }
  if (player_) {
    bool close = false, flooded = false;
    try {
      close = player_->Play(machine, why, ms);
    } catch (const script::ScriptError&) {
      // More input at one moment than the machine holds: the replay ends there, the run goes on.
      flooded = true;
    }
    if (close) EndProgramFromHost(0);
    if (flooded || player_->Done()) {
      player_.reset();
      host.ReplayEnded();
    }
    queue_.Clear();
    return;
  }
  if (why == YieldReason::Tick) return;
  if (queue_.FollowDriver(machine)) host.PointAt(machine);
  if (machine.clock.Now() <= last_post_ns_) return;
  const int64_t oldest = queue_.Post(machine, recorder_);
  if (oldest < 0) return;
  last_post_ns_ = machine.clock.Now();
  player_played_ = true;
  if (unshown_since_ns_ < 0 || oldest < unshown_since_ns_) unshown_since_ns_ = oldest;
}

void RunInput::Want(NextTurns& next) const {
  if (player_) next.NoLaterThan(player_->Next());
  if (player_ && takes_over_ && queue_.Pressing()) next.NoLaterThan(0);
  if (!player_ && queue_.Holds()) {
    next.NoLaterThan(0, {YieldReason::DelayBegins, YieldReason::Delaying, YieldReason::KeyWait,
                         YieldReason::Poll});
  }
}

void RunInput::Shown(int64_t now) {
  if (unshown_since_ns_ < 0) return;
  const int64_t took = now - unshown_since_ns_;
  latency_.count++;
  latency_.total_ns += took;
  latency_.max_ns = std::max(latency_.max_ns, took);
  unshown_since_ns_ = -1;
}

}  // namespace pc::host

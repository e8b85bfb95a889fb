// The run's input in a real-time host: the player's, queued as the host reads it, or a replay's,
// played line by line while it lasts. It goes to the machine only at yields that take input, and
// never twice on one emulated moment, so that a replay that posts it at the first yield at or after
// that moment hands it over at the same one; the replay record is written at the same time from
// the same events, so it holds what the machine got.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/hosts/common/input_queue.h"
#include "platform/hosts/common/real_time_host.h"
#include "platform/machine/machine.h"
#include "platform/script/replay_recorder.h"
#include "platform/script/script_player.h"

namespace pc::host {

// How long input took to show: from the host reading it to the first frame looked at after the
// machine took it.
struct InputLatency {
  int64_t count = 0;
  int64_t total_ns = 0;
  int64_t max_ns = 0;
};

class RunInput {
 public:
  // `program` and `host_name` name the replay record's origin.
  RunInput(TimeOfDay start, std::string program, std::string host_name)
      : recorder_(start, std::move(program), std::move(host_name)) {}

  InputQueue& queue() { return queue_; }
  script::ReplayRecorder& recorder() { return recorder_; }
  const script::ReplayRecorder& recorder() const { return recorder_; }

  // The replay is the run's input until its end. The player's own input is dropped meanwhile, or,
  // where `player_takes_over`, a key or a button of the player's ends the replay at that moment and
  // is the first of the player's input (pointer moves alone do not: a hand on the mouse is not a
  // wish to play).
  void Play(script::Script script, RealTimeHost& host, bool player_takes_over = false);
  bool Replaying() const { return player_.has_value(); }
  // The player's input reached the machine since the replay ended (or there was none).
  bool PlayerPlayed() const { return player_played_; }
  // A sleep ends for the player's input: while a replay plays, only for input that takes over.
  bool Waiting() const { return player_ ? takes_over_ && queue_.Pressing() : queue_.Waiting(); }

  // At a yield the host sees: the replay's due lines, or the queued input where the yield takes it.
  void Take(Machine& machine, YieldReason why, uint32_t ms, RealTimeHost& host);
  // The yields the input needs to see.
  void Want(NextTurns& next) const;

  // A frame was looked at, at host time `now`.
  void Shown(int64_t now);
  const InputLatency& Latency() const { return latency_; }

 private:
  script::ReplayRecorder recorder_;
  InputQueue queue_;
  std::optional<script::ScriptPlayer> player_;
  bool takes_over_ = false;
  bool player_played_ = false;
  bool begun_ = false;
  int64_t last_post_ns_ = -1;      // emulated time of the last yield that took input
  int64_t unshown_since_ns_ = -1;  // host time of the oldest input taken but not yet looked at
  InputLatency latency_;
};

}  // namespace pc::host

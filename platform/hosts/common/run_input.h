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

  // The replay is the run's input until its end; the player's own input is dropped meanwhile.
  void Play(script::Script script, RealTimeHost& host);
  bool Replaying() const { return player_.has_value(); }
  // A sleep ends for the player's input: never while a replay plays.
  bool Waiting() const { return !player_ && queue_.Waiting(); }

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
  bool begun_ = false;
  int64_t last_post_ns_ = -1;      // emulated time of the last yield that took input
  int64_t unshown_since_ns_ = -1;  // host time of the oldest input taken but not yet looked at
  InputLatency latency_;
};

}  // namespace pc::host

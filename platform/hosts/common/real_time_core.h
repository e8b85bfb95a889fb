// The real-time core under the window and the page: the one turn a real-time host takes at the
// machine's yields. It holds the emulated clock to the host's (at a rate: 1 in real time, more in
// fast forward), lets the machine run a little ahead and sleeps off the lead, waking at once for
// input where the yield takes it; it runs a Delay through unpaced and sleeps it off once at its
// end; it looks at the screen when a frame is due, or before a sleep that the next frame falls in;
// and it hands the run's input over (run_input.h). Between its looks the machine passes over the
// host at the cost of a comparison (Backend::next_turns).
//
// The host supplies only its clock, events, sleep and picture (real_time_host.h).
#pragma once

#include <cstdint>

#include "platform/hosts/common/pacer.h"
#include "platform/hosts/common/real_time_host.h"
#include "platform/hosts/common/run_input.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"

namespace pc::host {

class RealTimeCore {
 public:
  RealTimeCore(RealTimeHost& host, RunInput& input);

  // The host's turn at a yield; `next` is told which yields it next wants.
  void Turn(Machine& machine, YieldReason why, uint32_t ms, NextTurns& next);

  // Emulated time runs `multiple` times as fast as the host's from the next turn on.
  void SetRate(int multiple);
  int Rate() const { return rate_; }
  // A paused run gets no turn: the emulated clock stands still, the host still answers.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // The emulated clock went on without the host (a record run through at full speed): the pacer
  // starts afresh at the next turn, from where the clocks stand then.
  void Rebase() { rebase_ = true; }
  // The display's own frame interval, when it tells one.
  void SetFrameInterval(int64_t ns) { frame_interval_ns_ = ns; }

  // The host time at which a tone changed at emulated time `at_ns` sounds; at once at any rate but
  // real time, where the sound is off.
  int64_t HostTimeOf(int64_t at_ns) const;

 private:
  struct Schedule {          // host times, but the look's
    int64_t next_frame = 0;  // a frame falls due
    int64_t next_pump = 0;   // the host's events are read
    int64_t last_turn = 0;   // the host's system last had its time
    int64_t next_look = 0;   // the emulated time of the next look at the host
  };

  bool Look(Machine& machine, YieldReason why, bool in_delay, bool delay_ends);
  void PlanLook(const Machine& machine, YieldReason why, bool in_delay);
  void Want(NextTurns& next) const;
  void HoldWhilePaused(Machine& machine);
  void LookBeforeSleep(const Machine& machine, int64_t now, int64_t lead);
  void SleepOffLead(Machine& machine, bool wake_on_input);
  void Rest(Machine& machine, int64_t ns, bool wake_on_input);
  bool PresentIfDue(const Machine& machine, int64_t now);
  bool Show(const Machine& machine);
  int64_t Slack(YieldReason why, bool delay_ends) const;
  bool Ending() const;

  RealTimeHost& host_;
  RunInput& input_;
  Pacer pacer_;
  int rate_ = 1;
  bool paused_ = false;
  bool rebase_ = false;  // the pacer starts afresh at the next look (a pause, a change of rate)
  int64_t frame_interval_ns_;
  Schedule at_;
  int64_t delay_end_ns_ = -1;  // the emulated end of the Delay under way
  uint64_t seen_yields_ = 0;   // the machine's count of yields at the last turn
  bool ran_ = true;            // the program ran since the screen was last looked at
  bool still_ = false;         // the screen had not changed at the last look
};

}  // namespace pc::host

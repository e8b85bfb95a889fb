#include "platform/hosts/common/real_time_core.h"

#include <algorithm>

#include "platform/hosts/common/pacing.h"
#include "platform/parts/clock.h"

namespace pc::host {

RealTimeCore::RealTimeCore(RealTimeHost& host, RunInput& input)
    : host_(host), input_(input), pacer_(host.Now()), frame_interval_ns_(kFrameIntervalNs) {
  at_.last_turn = host.Now();
}

void RealTimeCore::Turn(Machine& machine, YieldReason why, uint32_t ms, NextTurns& next) {
  const int64_t emulated = machine.clock.Now();
  // Yields the machine passed over were the program at work.
  if (why != YieldReason::Delaying || machine.Yields() != seen_yields_ + 1) ran_ = true;
  seen_yields_ = machine.Yields();
  if (why == YieldReason::DelayBegins) delay_end_ns_ = emulated + int64_t{ms} * 1'000'000;
  // A Delay runs to its end unpaced and the host sleeps there, once for the whole wait: nothing
  // can change the picture meanwhile, and the input that comes is the program's after the wait.
  const bool delaying = why == YieldReason::DelayBegins || why == YieldReason::Delaying;
  const bool in_delay = delaying && emulated < delay_end_ns_;
  const bool delay_ends = why == YieldReason::Delaying && !in_delay;
  if (emulated >= at_.next_look || delay_ends) {
    if (!Look(machine, why, in_delay, delay_ends)) {
      next.SetAll(0);
      return;
    }
    PlanLook(machine, why, in_delay);
  }
  input_.Take(machine, why, ms, host_);
  Want(next);
}

void RealTimeCore::SetRate(int multiple) {
  multiple = std::max(multiple, 1);
  if (multiple != rate_) rebase_ = true;
  rate_ = multiple;
}

void RealTimeCore::SetPaused(bool paused) {
  if (paused != paused_) rebase_ = true;
  paused_ = paused;
}

int64_t RealTimeCore::HostTimeOf(int64_t at_ns) const {
  return rate_ == 1 ? pacer_.HostTimeOf(at_ns) : host_.Now();
}

// The host's side of a yield: its events, a pause, a frame when one is due, and a sleep while the
// machine is ahead. False when the run is ending.
bool RealTimeCore::Look(Machine& machine, YieldReason why, bool in_delay, bool delay_ends) {
  int64_t now = host_.Now();
  if (now >= at_.next_pump) {
    at_.next_pump = now + kPumpIntervalNs;
    host_.Pump(machine);
  }
  if (Ending()) return false;
  if (paused_) {
    HoldWhilePaused(machine);
    now = host_.Now();
    if (Ending()) return false;
  }
  if (rebase_) {
    rebase_ = false;
    pacer_.Rebase(machine.clock.Now(), now, rate_);
  }
  if (PresentIfDue(machine, now)) now = host_.Now();
  const int64_t lead = pacer_.Lead(machine.clock.Now(), now);
  if (!in_delay && lead > Slack(why, delay_ends)) {
    LookBeforeSleep(machine, now, lead);
    // At a Delay's end the sleep is the Delay's own time and runs out whatever comes.
    SleepOffLead(machine, why != YieldReason::Tick && !delay_ends);
  } else if (now - at_.last_turn > kTurnIntervalNs) {
    Rest(machine, 0, false);
  }
  return !Ending();
}

// An interrupted run ends at this yield; a clean-up that waits while the program is already ending
// runs on unpaced.
bool RealTimeCore::Ending() const {
  if (!host_.Interrupted()) return false;
  EndProgramFromHost(0);
  return true;
}

// The next look, in emulated time: where the lead may first pass the slack, or where the next pump,
// frame or turn of the host's system falls due. Those fall due in host time, and a machine that
// keeps up with the host covers as much emulated time no later. Never sooner than kLookIntervalNs
// from now.
void RealTimeCore::PlanLook(const Machine& machine, YieldReason why, bool in_delay) {
  const int64_t now = host_.Now();
  const int64_t emulated = machine.clock.Now();
  int64_t until =
      std::min({at_.next_pump - now, at_.next_frame - now, at_.last_turn + kTurnIntervalNs - now});
  // Inside a Delay the lead only matters at its end, which has a turn of its own.
  if (!in_delay) until = std::min(until, Slack(why, false) - pacer_.Lead(emulated, now));
  at_.next_look = emulated + std::max(until, kLookIntervalNs);
}

// The next yields the host must see: its next look, every Delay's beginning and the end of the
// Delay under way, and those the run's input needs.
void RealTimeCore::Want(NextTurns& next) const {
  next.SetAll(at_.next_look);
  // A program that looks for a key polls just before each look that finds none: a poll's turn
  // comes a little later, so that the host sees such a program at its key wait, where it may run
  // furthest ahead.
  next.Set(YieldReason::Poll, at_.next_look + kLookIntervalNs);
  next.Set(YieldReason::DelayBegins, 0);
  next.NoLaterThan(delay_end_ns_, {YieldReason::Delaying});
  input_.Want(next);
}

// The emulated clock stands still: the program gets no turn until the pause ends. The host still
// answers: it redraws, takes its own controls and can be closed.
void RealTimeCore::HoldWhilePaused(Machine& machine) {
  while (paused_ && !host_.Interrupted()) {
    PresentIfDue(machine, host_.Now());
    Rest(machine, host_.Redraw() ? frame_interval_ns_ : kPausedWaitNs, true);
  }
  rebase_ = true;
}

// How far the machine may run ahead before the host sleeps. A program that waits for a key or polls
// on a screen that does not change may run further, so the host wakes less often: input ends a
// sleep at once, and tones are scheduled at their own time whatever the lead. A Delay's end is
// slept off to the moment.
int64_t RealTimeCore::Slack(YieldReason why, bool delay_ends) const {
  if (delay_ends) return 0;
  if (!still_) return kSlackNs;
  if (why == YieldReason::KeyWait) return kKeyWaitSlackNs;
  return why == YieldReason::Poll ? kIdleSlackNs : kSlackNs;
}

// Before a sleep that the next frame falls in, a screen the program has touched since the last look
// is looked at now, as that frame: what it drew shows at once, and the sleep needs no wake-up for
// it. The frames keep their step, so that sleeps shorter than a frame do not add frames.
void RealTimeCore::LookBeforeSleep(const Machine& machine, int64_t now, int64_t lead) {
  if (!ran_ || at_.next_frame - now >= lead || !host_.FrameWanted()) return;
  at_.next_frame += frame_interval_ns_;
  Show(machine);
}

// Sleeps until the host has caught up, showing the last changes when their frame falls due. Where
// `wake_on_input`, input arriving meanwhile ends the sleep, so that the program gets it at once.
void RealTimeCore::SleepOffLead(Machine& machine, bool wake_on_input) {
  wake_on_input = wake_on_input && !input_.Replaying();
  for (;;) {
    const int64_t now = host_.Now();
    const int64_t lead = pacer_.Lead(machine.clock.Now(), now);
    if (lead <= 0 || (wake_on_input && input_.Waiting()) || host_.Interrupted() || paused_ ||
        rebase_) {
      break;
    }
    PresentIfDue(machine, now);
    // While the program sleeps its screen stays as it is: only a picture not yet looked at (its
    // frame was not due, or the host could not show one) needs a wake-up at the next frame.
    const bool unshown = ran_ || host_.Redraw();
    Rest(machine,
         unshown ? std::min(std::max<int64_t>(at_.next_frame - now, 1'000'000), lead) : lead,
         wake_on_input);
  }
  at_.next_pump = host_.Now() + kPumpIntervalNs;
}

// The host's system has its time, then the host reads what came meanwhile: the turn is counted from
// the wait's end, so that what the pump does (an opened replay's reading) is part of the next.
void RealTimeCore::Rest(Machine& machine, int64_t ns, bool wake_on_input) {
  host_.Wait(machine, ns, wake_on_input);
  at_.last_turn = host_.Now();
  host_.Pump(machine);
}

// Looks at the screen when a frame is due and the host can show one; true when it changed.
bool RealTimeCore::PresentIfDue(const Machine& machine, int64_t now) {
  if (now < at_.next_frame || !host_.FrameWanted()) return false;
  // Frames keep their step; after a long sleep they start afresh rather than come in a burst.
  at_.next_frame += frame_interval_ns_;
  if (at_.next_frame <= now) at_.next_frame = now + frame_interval_ns_;
  return Show(machine);
}

bool RealTimeCore::Show(const Machine& machine) {
  ran_ = false;
  const bool changed = host_.Present(machine);
  still_ = !changed;
  input_.Shown(host_.Now());
  return changed;
}

}  // namespace pc::host

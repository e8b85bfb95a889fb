#include "platform/hosts/window/window_backend.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/common/pacing.h"
#include "platform/hosts/window/output_files.h"
#include "platform/hosts/window/renderer_choice.h"
#include "platform/hosts/window/start_failure.h"
#include "platform/hosts/window/x11_errors.h"
#include "platform/os/path_text.h"
#include "platform/parts/clock.h"
#include "platform/parts/mouse.h"

namespace pc::window {
namespace {

// The host clock is read at a yield once the emulated clock has gone on by this much.
constexpr int64_t kReadStepNs = 1'000'000;
// What a paused window waits for an event before it looks again.
constexpr int64_t kPausedWaitNs = 250'000'000;
// How long a failure stays in the title bar.
constexpr int64_t kNoticeNs = 6'000'000'000;

}  // namespace

WindowBackend::WindowBackend(WindowSettings settings, bool video, std::string no_video_reason,
                             TimeOfDay start)
    : settings_(std::move(settings)),
      video_(video),
      no_video_reason_(std::move(no_video_reason)),
      pacer_(host::HostNow()),
      audio_(settings_.program),
      recorder_(start, settings_.program, "window"),
      frame_interval_ns_(host::kFrameIntervalNs) {
  states_.muted = settings_.choices.mute;
  audio_.SetVolume(settings_.choices.volume);
  audio_.SetSilent(states_.muted);
}

bool WindowBackend::OpenDisplay(Machine&) {
  if (display_ != nullptr) return true;
  const char* program = settings_.program.c_str();
  if (!video_) {
    std::fprintf(stderr,
                 "%s: no display was found (%s), so the graphics mode cannot be opened; pcrun "
                 "runs the programs without one\n",
                 program, no_video_reason_.c_str());
    return false;
  }
  std::string error;
  display_ = DisplayWindow::Open(settings_.program, host::WindowTitle(settings_.program, states_),
                                 settings_.choices.scale, &error);
  if (display_ == nullptr) {
    SayStartFailure(settings_.program, settings_.program + ": the window could not be made (SDL: " +
                                           error + "); the program goes on without a display");
    video_ = false;
    no_video_reason_ = "no window could be made";
    return false;
  }
  SDL_ShowCursor(SDL_DISABLE);
  frame_interval_ns_ = display_->FrameIntervalNs();
  latency_.frame_interval_ns = frame_interval_ns_;
  if (settings_.choices.fullscreen) display_->ToggleFullscreen();
  redraw_ = true;
  return true;
}

int WindowBackend::ResizedScale() const {
  if (display_ == nullptr || display_->Fullscreen()) return 0;
  const int scale = display_->WholeScale();
  return scale != display_->FirstScale() ? scale : 0;
}

void WindowBackend::ToneChanged(int64_t at_ns, uint16_t hz) {
  // Fast forward is silent: the change is followed at once.
  audio_.Schedule(states_.fast ? host::HostNow() : pacer_.HostTimeOf(at_ns), hz);
}

void WindowBackend::Yield(Machine& machine, YieldReason why, uint32_t ms) {
  if (!begun_) {
    begun_ = true;
    recorder_.Begin(machine.clock.Now());
  }
  const int64_t emulated = machine.clock.Now();
  // A polling loop yields some fifty thousand times a second, and each read of the host clock
  // costs: it is read once the emulated clock has gone on by kReadStepNs, and after the host did
  // something that takes time. In between, the time last read gives a lead no less than the true
  // one, so no sleep comes late; pumping and frames wait at most for one such step of the machine.
  int64_t now =
      emulated - read_emulated_ns_ >= kReadStepNs ? ReadHostClock(emulated) : read_host_ns_;
  if (now >= next_pump_ns_) {
    Pump(machine);
    now = ReadHostClock(emulated);
    next_pump_ns_ = now + host::kPumpIntervalNs;
  }
  EndIfClosed();
  if (states_.paused) {
    HoldWhilePaused(machine);
    now = ReadHostClock(emulated);
  }
  if (rebase_) {
    rebase_ = false;
    pacer_.Rebase(emulated, now, states_.fast ? host::kFastMultiple : 1);
  }
  if (PresentIfDue(machine, now)) now = ReadHostClock(emulated);
  if (why == YieldReason::DelayBegins) delay_end_ns_ = emulated + int64_t{ms} * 1'000'000;
  const bool delaying = why == YieldReason::DelayBegins || why == YieldReason::Delaying;
  const bool takes_input = why != YieldReason::Tick;
  // A Delay runs to its end unpaced and the host sleeps there, once for the whole wait: nothing
  // can change the picture meanwhile, and the input that comes is the program's after the wait.
  if (!(delaying && emulated < delay_end_ns_)) {
    const bool delay_ends = why == YieldReason::Delaying;
    const int64_t slack = delay_ends ? 0 : drawn_since_sleep_ ? host::kSlackNs : host::kIdleSlackNs;
    if (pacer_.Lead(emulated, now) > slack) {
      SleepOffLead(machine, takes_input && !delay_ends);
    }
  }
  EndIfClosed();
  // Input goes in at yields where the machine takes it, never twice on one emulated moment, so a
  // replay that posts it at the first yield at or after that moment hands it over at the same one.
  if (takes_input) {
    if (input_.FollowDriver(machine) && display_ != nullptr) {
      display_->PointAt(Scaling(), machine.mouse.X(), machine.mouse.Y());
    }
    if (machine.clock.Now() > last_post_ns_) {
      const int64_t oldest = input_.Post(machine, recorder_);
      if (oldest >= 0) {
        last_post_ns_ = machine.clock.Now();
        if (unshown_since_ns_ < 0 || oldest < unshown_since_ns_) unshown_since_ns_ = oldest;
      }
    }
  }
}

// Closing the window ends the program at once from any wait; a clean-up that waits while the
// program is already ending runs on unpaced instead.
void WindowBackend::EndIfClosed() const {
  if (closing_) EndProgramFromHost(0);
}

// The emulated clock stands still: the program gets no turn until the pause ends. The window
// still answers: it redraws, takes the host's keys and can be closed.
void WindowBackend::HoldWhilePaused(Machine& machine) {
  while (states_.paused && !closing_) {
    PresentIfDue(machine, host::HostNow());
    WaitForEvent(machine, redraw_ ? frame_interval_ns_ : kPausedWaitNs);
  }
  rebase_ = true;
  EndIfClosed();
}

// Sleeps until the host has caught up, presenting the last changes when their frame falls due.
// At a yield that takes input, input arriving meanwhile ends the sleep, so that the program gets
// it at once.
void WindowBackend::SleepOffLead(Machine& machine, bool wake_on_input) {
  for (;;) {
    const int64_t now = host::HostNow();
    const int64_t lead = pacer_.Lead(machine.clock.Now(), now);
    if (lead <= 0 || (wake_on_input && input_.Waiting()) || closing_ || states_.paused || rebase_) {
      break;
    }
    PresentIfDue(machine, now);
    const bool unshown = display_ != nullptr && (redraw_ || Unshown(machine));
    WaitForEvent(machine, unshown ? std::min(lead, next_frame_ns_ - now) : lead);
  }
  drawn_since_sleep_ = false;
  next_pump_ns_ = ReadHostClock(machine.clock.Now()) + host::kPumpIntervalNs;
}

int64_t WindowBackend::ReadHostClock(int64_t emulated) {
  read_host_ns_ = host::HostNow();
  read_emulated_ns_ = emulated;
  return read_host_ns_;
}

// Waits up to `ns` for a host event and handles what came.
void WindowBackend::WaitForEvent(Machine& machine, int64_t ns) {
  ns = std::max<int64_t>(ns, 0);
  SDL_Event event;
  if (video_ && !ShowsNothing() && ns >= 500'000) {
    // Whole milliseconds, rounded up: waking a little late costs nothing, waking twice does.
    if (SDL_WaitEventTimeout(&event, static_cast<int>((ns + 999'999) / 1'000'000)) == 1) {
      Handle(machine, event);
      Pump(machine);
    }
    return;
  }
  std::this_thread::sleep_for(std::chrono::nanoseconds(std::max<int64_t>(ns, 100'000)));
  Pump(machine);
}

// One read of the host's events, then everything queued: SDL_PollEvent would read again each time.
void WindowBackend::Pump(Machine& machine) {
  SDL_PumpEvents();
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    Handle(machine, event);
  }
  if (X11WindowGone()) closing_ = true;
  if (!notice_.empty() && host::HostNow() >= notice_until_ns_) {
    notice_.clear();
    ShowTitle();
  }
}

void WindowBackend::Handle(Machine& machine, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closing_ = true;
      return;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event.window);
      return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (display_ == nullptr) return;
      break;
    default:
      break;
  }
  const host::Rect picture = display_ != nullptr ? display_->Picture(Scaling()) : host::Rect{};
  if (const std::optional<HostKey> key = input_.Take(event, picture)) HandleHostKey(machine, *key);
}

void WindowBackend::HandleWindowEvent(const SDL_WindowEvent& event) {
  redraw_ = true;
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closing_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (settings_.choices.pause_unfocused && !states_.paused) {
        paused_by_focus_ = true;
        SetStates({true, false, states_.muted});
      } else if (states_.fast) {
        SetStates({states_.paused, false, states_.muted});
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (paused_by_focus_) {
        paused_by_focus_ = false;
        SetStates({false, states_.fast, states_.muted});
      }
      break;
    default:
      break;
  }
}

void WindowBackend::HandleHostKey(Machine& machine, HostKey key) {
  const auto keep = [&](const std::function<void(host::WindowChoices&)>& change) {
    change(settings_.choices);
    if (settings_.keeper != nullptr) settings_.keeper->Keep(change);
  };
  switch (key) {
    case HostKey::Scaling: {
      const host::Scaling other =
          Scaling() == host::Scaling::Fit ? host::Scaling::Whole : host::Scaling::Fit;
      keep([&](host::WindowChoices& c) { c.scaling = other; });
      redraw_ = true;
      break;
    }
    case HostKey::Pause:
      paused_by_focus_ = false;
      SetStates({!states_.paused, states_.fast, states_.muted});
      break;
    case HostKey::FastOn:
      SetStates({states_.paused, true, states_.muted});
      break;
    case HostKey::FastOff:
      if (states_.fast) SetStates({states_.paused, false, states_.muted});
      break;
    case HostKey::Mute:
      SetStates({states_.paused, states_.fast, !states_.muted});
      keep([&](host::WindowChoices& c) { c.mute = states_.muted; });
      break;
    case HostKey::Fullscreen:
      if (display_ == nullptr) break;
      display_->ToggleFullscreen();
      redraw_ = true;
      keep([&](host::WindowChoices& c) { c.fullscreen = display_->Fullscreen(); });
      break;
    case HostKey::Screenshot:
      WriteScreenshot(machine);
      break;
    case HostKey::Replay:
      WriteReplay();
      break;
  }
}

// Presents the picture when a frame is due and something changed; true when it did.
bool WindowBackend::PresentIfDue(Machine& machine, int64_t now) {
  if (display_ == nullptr || now < next_frame_ns_) return false;
  next_frame_ns_ = std::max(next_frame_ns_ + frame_interval_ns_, now);
  const bool present = Unshown(machine) || redraw_;
  if (present) {
    const int64_t start = host::HostNow();
    presenter_.Present(*display_, machine, watch_, Scaling(), redraw_);
    redraw_ = false;
    drawn_since_sleep_ = true;
    latency_.frames++;
    latency_.present_total_ns += host::HostNow() - start;
  }
  if (unshown_since_ns_ >= 0) {
    const int64_t took = host::HostNow() - unshown_since_ns_;
    latency_.count++;
    latency_.total_ns += took;
    latency_.max_ns = std::max(latency_.max_ns, took);
    unshown_since_ns_ = -1;
  }
  return present;
}

// Takes what changed on the screen; true while something taken is not yet presented.
bool WindowBackend::Unshown(const Machine& machine) {
  watch_.Changed(machine);
  return watch_.RowsWaiting();
}

host::Scaling WindowBackend::Scaling() const {
  if (settings_.choices.scaling) return *settings_.choices.scaling;
  return display_ != nullptr ? display_->DefaultScaling() : host::Scaling::Whole;
}

void WindowBackend::SetStates(host::HostStates states) {
  if (states_.paused != states.paused || states_.fast != states.fast) rebase_ = true;
  states_ = states;
  audio_.SetSilent(states_.muted || states_.paused || states_.fast);
  ShowTitle();
}

void WindowBackend::ShowTitle() {
  if (display_ != nullptr) {
    display_->SetTitle(host::WindowTitle(settings_.program, states_, notice_));
  }
}

// A failure the player would not see on a terminal: in the title bar for a few seconds.
void WindowBackend::Notify(const std::string& notice) {
  notice_ = notice;
  notice_until_ns_ = host::HostNow() + kNoticeNs;
  ShowTitle();
}

void WindowBackend::WriteScreenshot(const Machine& machine) {
  const Written w = window::WriteScreenshot(settings_.out_dir, settings_.program, machine);
  if (!w.error.empty()) {
    std::fprintf(stderr, "%s: the screenshot %s could not be written: %s\n",
                 settings_.program.c_str(), os::TextOf(w.file).c_str(), w.error.c_str());
    Notify("the screenshot was not saved (" + w.error + ")");
    return;
  }
  recorder_.Screenshot(machine.clock.Now(), os::TextOf(w.file.filename()));
}

void WindowBackend::WriteReplay() {
  const Written w = window::WriteReplay(settings_.out_dir, settings_.program, recorder_);
  if (!w.error.empty()) {
    std::fprintf(stderr, "%s: the replay record %s could not be written: %s\n",
                 settings_.program.c_str(), os::TextOf(w.file).c_str(), w.error.c_str());
    Notify("the replay record was not saved (" + w.error + ")");
  }
}

}  // namespace pc::window

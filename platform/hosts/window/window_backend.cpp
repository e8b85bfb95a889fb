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

// How long a failure stays in the title bar.
constexpr int64_t kNoticeNs = 6'000'000'000;

}  // namespace

WindowBackend::WindowBackend(WindowSettings settings, bool video, std::string no_video_reason,
                             TimeOfDay start)
    : settings_(std::move(settings)),
      video_(video),
      no_video_reason_(std::move(no_video_reason)),
      input_(start, settings_.program, "window"),
      core_(*this, input_),
      audio_(settings_.program),
      events_(input_.queue()),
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
  display_ = DisplayWindow::Open(settings_.program, WindowTitle(settings_.program, states_),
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
  core_.SetFrameInterval(frame_interval_ns_);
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
  audio_.Schedule(core_.HostTimeOf(at_ns), hz);
}

void WindowBackend::Yield(Machine& machine, YieldReason why, uint32_t ms) {
  core_.Turn(machine, why, ms, next_turns_);
}

LatencyFigures WindowBackend::Latency() const {
  LatencyFigures figures = latency_;
  figures.input = input_.Latency();
  return figures;
}

int64_t WindowBackend::Now() {
  return host::HostNow();
}

void WindowBackend::PointAt(const Machine& machine) {
  if (display_ != nullptr) display_->PointAt(Scaling(), machine.mouse.X(), machine.mouse.Y());
}

// Waits up to `ns` for a host event and handles what came. SDL's wait ends at any event, so the
// window wakes for input whether asked to or not; the core then sleeps on where it was not.
void WindowBackend::Wait(Machine& machine, int64_t ns, bool) {
  if (ns <= 0) return;
  SDL_Event event;
  if (video_ && !ShowsNothing() && ns >= 500'000) {
    // Whole milliseconds, rounded up: waking a little late costs nothing, waking twice does.
    if (SDL_WaitEventTimeout(&event, static_cast<int>((ns + 999'999) / 1'000'000)) == 1) {
      Handle(machine, event);
    }
    return;
  }
  std::this_thread::sleep_for(std::chrono::nanoseconds(std::max<int64_t>(ns, 100'000)));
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
  if (const std::optional<HostKeyEvent> key = events_.Take(event, picture)) {
    HandleHostKey(machine, *key);
  }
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
        SetState(&HostStates::paused, true);
      }
      SetState(&HostStates::fast, false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (paused_by_focus_) {
        paused_by_focus_ = false;
        SetState(&HostStates::paused, false);
      }
      break;
    default:
      break;
  }
}

// A state the key turns on and off (on while held, for one that acts while held) changes first;
// then what else the action does.
void WindowBackend::HandleHostKey(Machine& machine, HostKeyEvent key) {
  const HostActionRow& row = RowOf(key.action);
  if (!key.down && !row.held) return;
  if (row.state != nullptr) SetState(row.state, row.held ? key.down : !(states_.*row.state));
  const auto keep = [&](const std::function<void(WindowChoices&)>& change) {
    change(settings_.choices);
    if (settings_.keeper != nullptr) settings_.keeper->Keep(change);
  };
  switch (key.action) {
    case HostAction::Scaling: {
      const host::Scaling other =
          Scaling() == host::Scaling::Fit ? host::Scaling::Whole : host::Scaling::Fit;
      keep([&](WindowChoices& c) { c.scaling = other; });
      redraw_ = true;
      break;
    }
    case HostAction::Pause:
      paused_by_focus_ = false;
      break;
    case HostAction::FastForward:
      break;
    case HostAction::Mute:
      keep([&](WindowChoices& c) { c.mute = states_.muted; });
      break;
    case HostAction::Fullscreen:
      if (display_ == nullptr) break;
      display_->ToggleFullscreen();
      redraw_ = true;
      keep([&](WindowChoices& c) { c.fullscreen = display_->Fullscreen(); });
      break;
    case HostAction::Screenshot:
      WriteScreenshot(machine);
      break;
    case HostAction::Replay:
      WriteReplay();
      break;
  }
}

// Takes what changed on the screen and presents it; true when the screen changed.
bool WindowBackend::Present(const Machine& machine) {
  const bool changed = watch_.Changed(machine) || watch_.RowsWaiting();
  if (!changed && !redraw_) return false;
  const int64_t start = host::HostNow();
  presenter_.Present(*display_, machine, watch_, Scaling(), redraw_);
  redraw_ = false;
  latency_.frames++;
  latency_.present_total_ns += host::HostNow() - start;
  return changed;
}

host::Scaling WindowBackend::Scaling() const {
  if (settings_.choices.scaling) return *settings_.choices.scaling;
  return display_ != nullptr ? display_->DefaultScaling() : host::Scaling::Whole;
}

void WindowBackend::SetState(bool HostStates::*state, bool on) {
  if (states_.*state == on) return;
  states_.*state = on;
  core_.SetPaused(states_.paused);
  core_.SetRate(states_.fast ? host::kFastMultiple : 1);
  audio_.SetSilent(states_.muted || states_.paused || states_.fast);
  ShowTitle();
}

void WindowBackend::ShowTitle() {
  if (display_ != nullptr) {
    display_->SetTitle(WindowTitle(settings_.program, states_, notice_));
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
  input_.recorder().Screenshot(machine.clock.Now(), os::TextOf(w.file.filename()));
}

void WindowBackend::WriteReplay() {
  const Written w = window::WriteReplay(settings_.out_dir, settings_.program, input_.recorder());
  if (!w.error.empty()) {
    std::fprintf(stderr, "%s: the replay record %s could not be written: %s\n",
                 settings_.program.c_str(), os::TextOf(w.file).c_str(), w.error.c_str());
    Notify("the replay record was not saved (" + w.error + ")");
  }
}

}  // namespace pc::window

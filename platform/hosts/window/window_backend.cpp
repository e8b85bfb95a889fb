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
#include "platform/parts/console.h"
#include "platform/parts/mouse.h"

namespace pc::window {
namespace {

// A written file's whole path, for a player to find it.
std::filesystem::path Whole(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path whole = std::filesystem::absolute(file, error);
  return error ? file : whole.lexically_normal();
}

}  // namespace

WindowBackend::WindowBackend(WindowSettings settings, bool video, std::string no_video_reason,
                             TimeOfDay start)
    : settings_(std::move(settings)),
      video_(video),
      no_video_reason_(std::move(no_video_reason)),
      input_(start, settings_.program, "window"),
      core_(*this, input_),
      audio_(settings_.program),
      controls_(settings_.program, core_, audio_, settings_.choices.mute),
      events_(input_.queue()),
      pads_(input_.queue(), settings_.program) {
  audio_.SetVolume(settings_.choices.volume);
  if (settings_.record) {
    resuming_ = settings_.record->resume;
    input_.Play(settings_.record->script, *this, !resuming_);
    controls_.Hush(resuming_);
  }
}

bool WindowBackend::OpenDisplay(Machine& machine) {
  if (display_ != nullptr) return true;
  const char* program = settings_.program.c_str();
  if (!video_) {
    machine.console.EndCopiedLine();
    std::fprintf(stderr,
                 "%s: no display was found (%s), so the graphics mode cannot be opened; pcrun "
                 "runs the programs without one\n",
                 program, no_video_reason_.c_str());
    return false;
  }
  std::string error;
  display_ =
      DisplayWindow::Open(settings_.program, controls_.Title(), settings_.choices.scale, error);
  if (display_ == nullptr) {
    SayStartFailure(settings_.program, settings_.program + ": the window could not be made (SDL: " +
                                           error + "); the program goes on without a display");
    video_ = false;
    no_video_reason_ = "no window could be made";
    return false;
  }
  controls_.ShowIn(display_.get());
  SDL_ShowCursor(SDL_DISABLE);
  latency_.frame_interval_ns = display_->FrameIntervalNs();
  core_.SetFrameInterval(latency_.frame_interval_ns);
  if (settings_.choices.fullscreen) display_->ToggleFullscreen();
  redraw_ = true;
  return true;
}

int WindowBackend::ResizedScale() const {
  if (display_ == nullptr || display_->Fullscreen()) return 0;
  const int scale = display_->PlayerScale();
  return scale != display_->FirstScale() ? scale : 0;
}

void WindowBackend::ToneChanged(int64_t at_ns, uint16_t hz) {
  // Fast forward and a resume are silent: the change is followed at once.
  audio_.Schedule(resuming_ ? host::HostNow() : core_.HostTimeOf(at_ns), hz);
}

void WindowBackend::Yield(Machine& machine, YieldReason why, uint32_t ms) {
  if (resuming_) {
    ResumeTurn(machine, why, ms);
    return;
  }
  core_.Turn(machine, why, ms, next_turns_);
}

// While a record is resumed: its input at the yields it is due, nothing presented, no sleep; the
// window's events are read now and then, so that it can be closed.
void WindowBackend::ResumeTurn(Machine& machine, YieldReason why, uint32_t ms) {
  constexpr int64_t kPumpIntervalNs = 50'000'000;
  constexpr int64_t kLookEveryNs = 100'000'000;  // emulated time between looks at the host clock
  if (const int64_t now = host::HostNow(); now >= resume_pump_ns_) {
    resume_pump_ns_ = now + kPumpIntervalNs;
    Pump(machine);
    if (closing_) EndProgramFromHost(0);
  }
  input_.Take(machine, why, ms, *this);
  // At the record's end the core takes the next yield.
  next_turns_.SetAll(resuming_ ? machine.clock.Now() + kLookEveryNs : 0);
  input_.Want(next_turns_);
}

// The record's end: a resumed run is handed to the player, paced from here on.
void WindowBackend::ReplayEnded() {
  if (!resuming_) return;
  resuming_ = false;
  core_.Rebase();
  redraw_ = true;
  controls_.Hush(false);
}

bool WindowBackend::RecordEndedTheProgram() const {
  return settings_.record && display_ != nullptr && !closing_ &&
         (input_.Replaying() || !input_.PlayerPlayed());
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
  pads_.LineRead(machine.console.ReadingLine());
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
    Handle(machine, event);
  }
  pads_.Steer(machine.mouse.X(), machine.mouse.Y(), host::HostNow());
  if (std::string said = pads_.EntrySaid(); said != entry_said_) {
    controls_.Prompt(said);
    entry_said_ = std::move(said);
    redraw_ = true;
  }
  if (X11WindowGone()) closing_ = true;
  controls_.Expire(host::HostNow());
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
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      if (const std::optional<HostKeyEvent> key = pads_.Take(event)) HandleHostKey(machine, *key);
      return;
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
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (display_ != nullptr) display_->SizeChanged();
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      controls_.FocusLost(settings_.choices.pause_unfocused);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      controls_.FocusGained();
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
  if (row.state != nullptr) {
    controls_.SetState(row.state, row.held ? key.down : !(controls_.states().*row.state));
  }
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
      controls_.PausedByKey();
      break;
    case HostAction::FastForward:
      break;
    case HostAction::Mute:
      keep([&](WindowChoices& c) { c.mute = controls_.states().muted; });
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
  presenter_.Present(*display_, machine, watch_, Scaling(), redraw_, entry_said_);
  redraw_ = false;
  latency_.frames++;
  latency_.present_total_ns += host::HostNow() - start;
  return changed;
}

host::Scaling WindowBackend::Scaling() const {
  if (settings_.choices.scaling) return *settings_.choices.scaling;
  return display_ != nullptr ? display_->DefaultScaling() : host::Scaling::Whole;
}

void WindowBackend::WriteScreenshot(const Machine& machine) {
  const Written w = window::WriteScreenshot(settings_.out_dir, settings_.program, machine);
  if (!w.error.empty()) {
    std::fprintf(stderr, "%s: the screenshot %s could not be written: %s\n",
                 settings_.program.c_str(), os::TextOf(w.file).c_str(), w.error.c_str());
    controls_.Notify("the screenshot was not saved (" + w.error + ")");
    return;
  }
  std::fprintf(stderr, "%s: saved the screenshot %s\n", settings_.program.c_str(),
               os::TextOf(Whole(w.file)).c_str());
  controls_.Notify("saved " + os::TextOf(w.file.filename()));
  input_.recorder().Screenshot(machine.clock.Now(), os::TextOf(w.file.filename()));
}

void WindowBackend::WriteReplay() {
  const Written w = window::WriteReplay(settings_.out_dir, settings_.program, input_.recorder());
  if (!w.error.empty()) {
    std::fprintf(stderr, "%s: the replay record %s could not be written: %s\n",
                 settings_.program.c_str(), os::TextOf(w.file).c_str(), w.error.c_str());
    controls_.Notify("the replay record was not saved (" + w.error + ")");
    return;
  }
  std::fprintf(stderr, "%s: saved the replay record %s\n", settings_.program.c_str(),
               os::TextOf(Whole(w.file)).c_str());
  controls_.Notify("saved " + os::TextOf(w.file.filename()));
}

}  // namespace pc::window

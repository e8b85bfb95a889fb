// The window's backend: SDL2 video, keyboard, mouse and sound, paced in real time. Everything
// happens inside Yield, the one place where the program waits or polls: events are pumped, input is
// handed to the machine, a frame is presented when one is due, and the host sleeps off the
// emulated clock's lead. The host's own keys (scaling, pause, fast forward, mute, full screen,
// screenshot, replay record) are handled here and never reach the program. Its parts: the window
// and renderer (display_window), the picture (presenter), input (window_input), the files it
// writes (output_files) and the sound (speaker_audio).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/hosts/common/pacer.h"
#include "platform/hosts/common/screen_watch.h"
#include "platform/hosts/common/settings_file.h"
#include "platform/hosts/common/window_choices.h"
#include "platform/hosts/common/window_title.h"
#include "platform/hosts/window/display_window.h"
#include "platform/hosts/window/presenter.h"
#include "platform/hosts/window/speaker_audio.h"
#include "platform/hosts/window/window_input.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/machine/types.h"
#include "platform/script/replay_recorder.h"

namespace pc::window {

// How long input took to show: from the host reading an SDL event to the first frame presented
// after the machine took it.
struct LatencyFigures {
  int64_t count = 0;
  int64_t total_ns = 0;
  int64_t max_ns = 0;
  int64_t frame_interval_ns = 0;
  int64_t frames = 0;            // frames drawn and presented (unchanged ones are skipped)
  int64_t present_total_ns = 0;  // time spent drawing and presenting them
};

struct WindowSettings {
  std::string program = "pc";           // names the window, its messages and its files
  std::filesystem::path out_dir = ".";  // where screenshots and replay records go
  host::WindowChoices choices;
  // Keeps the choices the player makes with the window's keys; none: they are not kept.
  host::SettingsKeeper* keeper = nullptr;
};

class WindowBackend final : public Backend {
 public:
  // `video`: whether SDL's video is up, so that a window can be made; `no_video_reason` says why
  // not, for the line written when the program asks for its display.
  WindowBackend(WindowSettings settings, bool video, std::string no_video_reason, TimeOfDay start);

  void Yield(Machine& machine, YieldReason why, uint32_t ms) override;
  bool OpenDisplay(Machine& machine) override;
  void ToneChanged(int64_t at_ns, uint16_t hz) override;

  const LatencyFigures& Latency() const { return latency_; }
  bool DisplayOpened() const { return display_ != nullptr; }
  // The window's size as a whole multiple of the screen's, when the player resized it to one;
  // else 0.
  int ResizedScale() const;

 private:
  void Pump(Machine& machine);
  void Handle(Machine& machine, const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleHostKey(Machine& machine, HostKey key);
  void EndIfClosed() const;
  void HoldWhilePaused(Machine& machine);
  void SleepOffLead(Machine& machine, bool wake_on_input);
  void WaitForEvent(Machine& machine, int64_t ns);
  int64_t ReadHostClock(int64_t emulated);
  bool PresentIfDue(Machine& machine, int64_t now);
  bool Unshown(const Machine& machine);
  host::Scaling Scaling() const;
  void SetStates(host::HostStates states);
  void ShowTitle();
  void Notify(const std::string& notice);
  void WriteScreenshot(const Machine& machine);
  void WriteReplay();

  WindowSettings settings_;
  bool video_;
  std::string no_video_reason_;
  host::Pacer pacer_;
  SpeakerAudio audio_;
  host::ReplayRecorder recorder_;
  std::unique_ptr<DisplayWindow> display_;
  Presenter presenter_;
  host::ScreenWatch watch_;
  WindowInput input_;

  int64_t frame_interval_ns_;
  int64_t next_frame_ns_ = 0;
  int64_t next_pump_ns_ = 0;
  int64_t read_host_ns_ = 0;                  // the host clock as last read at a yield
  int64_t read_emulated_ns_ = INT64_MIN / 2;  // the emulated time then
  bool redraw_ = true;
  bool closing_ = false;  // the window was closed: the program ends at the next yield

  host::HostStates states_;
  bool paused_by_focus_ = false;  // the pause came with the focus's loss, and goes with its return
  bool rebase_ = false;           // the pacer starts afresh at the next yield (pause, fast forward)
  int64_t delay_end_ns_ = -1;     // emulated end of the Delay under way
  bool drawn_since_sleep_ = true;  // the picture changed since the host last slept
  std::string notice_;             // a failure said in the title bar for a few seconds
  int64_t notice_until_ns_ = 0;

  bool begun_ = false;         // the first yield has been seen
  int64_t last_post_ns_ = -1;  // emulated time of the last yield that took input

  int64_t unshown_since_ns_ = -1;  // host time of the oldest input taken but not yet presented
  LatencyFigures latency_;
};

}  // namespace pc::window

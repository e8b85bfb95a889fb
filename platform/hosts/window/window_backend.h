// The window's backend: SDL2 video, keyboard, mouse and sound, paced in real time by the real-time
// core (hosts/common/real_time_core.h), whose host it is: it pumps SDL's events, waits for them,
// presents the picture and ends the run when the window closes. The host's own actions
// (host_actions.h) are taken here and never reach the program. Its parts: the window and renderer
// (display_window), the picture (presenter), input (window_input), the states and the title
// (host_controls), the files it writes (output_files) and the sound (speaker_audio).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/hosts/common/real_time_core.h"
#include "platform/hosts/common/real_time_host.h"
#include "platform/hosts/common/run_input.h"
#include "platform/hosts/common/screen_watch.h"
#include "platform/hosts/window/display_window.h"
#include "platform/hosts/window/gamepad_input.h"
#include "platform/hosts/window/host_controls.h"
#include "platform/hosts/window/presenter.h"
#include "platform/hosts/window/record_file.h"
#include "platform/hosts/window/settings_file.h"
#include "platform/hosts/window/speaker_audio.h"
#include "platform/hosts/window/window_choices.h"
#include "platform/hosts/window/window_input.h"
#include "platform/hosts/window/window_title.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/machine/types.h"

namespace pc::window {

// How long input took to show (from the host reading an SDL event to the first frame looked at
// after the machine took it), and what the frames cost.
struct LatencyFigures {
  host::InputLatency input;
  int64_t frame_interval_ns = 0;
  int64_t frames = 0;            // frames drawn and presented (unchanged ones are skipped)
  int64_t present_total_ns = 0;  // time spent drawing and presenting them
};

struct WindowSettings {
  std::string program = "pc";           // names the window, its messages and its files
  std::filesystem::path out_dir = ".";  // where screenshots and replay records go
  WindowChoices choices;
  // Keeps the choices the player makes with the window's keys; none: they are not kept.
  SettingsKeeper* keeper = nullptr;
  std::optional<RecordRun> record;  // the run's input until the player takes over
};

class WindowBackend final : public Backend, host::RealTimeHost {
 public:
  // `video`: whether SDL's video is up, so that a window can be made; `no_video_reason` says why
  // not, for the line written when the program asks for its display.
  WindowBackend(WindowSettings settings, bool video, std::string no_video_reason, TimeOfDay start);

  void Yield(Machine& machine, YieldReason why, uint32_t ms) override;
  bool OpenDisplay(Machine& machine) override;
  void ToneChanged(int64_t at_ns, uint16_t hz) override;

  LatencyFigures Latency() const;
  bool DisplayOpened() const { return display_ != nullptr; }
  // The program ended on the record's input: while it played, or after it with none of the
  // player's since (the window was not closed).
  bool RecordEndedTheProgram() const;
  // The window's size as a whole multiple of the screen's, when the player resized it to one;
  // else 0.
  int ResizedScale() const;

 private:
  // What the core asks of the window.
  int64_t Now() override;
  void Pump(Machine& machine) override;
  void Wait(Machine& machine, int64_t ns, bool wake_on_input) override;
  bool Interrupted() const override { return closing_; }
  bool FrameWanted() override { return display_ != nullptr; }
  bool Redraw() const override { return redraw_; }
  bool Present(const Machine& machine) override;
  void PointAt(const Machine& machine) override;
  void ReplayEnded() override;

  void ResumeTurn(Machine& machine, YieldReason why, uint32_t ms);
  void Handle(Machine& machine, const SDL_Event& event);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleHostKey(Machine& machine, HostKeyEvent key);
  host::Scaling Scaling() const;
  void WriteScreenshot(const Machine& machine);
  void WriteReplay();

  WindowSettings settings_;
  bool video_;
  std::string no_video_reason_;
  host::RunInput input_;
  host::RealTimeCore core_;
  SpeakerAudio audio_;
  HostControls controls_;
  std::unique_ptr<DisplayWindow> display_;
  Presenter presenter_;
  host::ScreenWatch watch_;
  WindowInput events_;
  GamepadInput pads_;
  std::string entry_said_;  // the gamepad's number entry, in the title and over the picture's foot

  bool redraw_ = true;
  bool closing_ = false;        // the window was closed: the program ends at the next yield
  bool resuming_ = false;       // a record runs through unpaced and unseen
  int64_t resume_pump_ns_ = 0;  // host time of the next look at the window's events meanwhile

  LatencyFigures latency_;
};

}  // namespace pc::window

// The window's backend: SDL2 video, keyboard, mouse and sound, paced in real time. Everything
// happens inside Yield, the one place where the program waits or polls: events are pumped, input is
// handed to the machine, a frame is presented when one is due, and the host sleeps off the
// emulated clock's lead. The host's own keys (pause, fast forward, mute, full screen, screenshot,
// replay record) are handled here and never reach the program.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/hosts/common/click_latch.h"
#include "platform/hosts/common/pacer.h"
#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/common/window_title.h"
#include "platform/hosts/window/speaker_audio.h"
#include "platform/machine/backend.h"
#include "platform/machine/machine.h"
#include "platform/machine/types.h"
#include "platform/parts/console.h"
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
  bool fullscreen = false;
  int scale = 0;  // the window's first size in multiples of 640x480; 0: 2 where it fits, else 1
  bool mute = false;
  int volume = 100;
};

class WindowBackend final : public Backend {
 public:
  // `video`: whether SDL's video is up, so that a window can be made; `no_video_reason` says why
  // not, for the line written when the program asks for its display.
  WindowBackend(WindowSettings settings, bool video, std::string no_video_reason, TimeOfDay start);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  void Yield(Machine& machine, YieldReason why, uint32_t ms) override;
  bool OpenDisplay(Machine& machine) override;
  void ToneChanged(int64_t at_ns, uint16_t hz) override;

  const LatencyFigures& Latency() const { return latency_; }

 private:
  struct Queued {
    InputEvent event;
    int64_t host_ns = 0;  // when SDL handed it over
  };

  void Pump(Machine& machine);
  void Handle(Machine& machine, const SDL_Event& event);
  void HandleKey(Machine& machine, const SDL_KeyboardEvent& key);
  void HandleMotion(int wx, int wy);
  void Queue(const InputEvent& event);
  void PostQueued(Machine& machine);
  void FollowDriver(Machine& machine);
  void EndIfClosed() const;
  void HoldWhilePaused(Machine& machine);
  void SleepOffLead(Machine& machine, bool wake_on_input);
  void WaitForEvent(Machine& machine, int64_t ns);
  int64_t ReadHostClock(int64_t emulated);
  bool PresentIfDue(Machine& machine, int64_t now);
  bool PictureChanged(const Machine& machine);
  void Present(const Machine& machine);
  void ToggleFullscreen();
  void SetStates(host::HostStates states);
  void WriteScreenshot(const Machine& machine);
  void WriteReplay();
  host::Rect WindowPicture() const;

  WindowSettings settings_;
  bool video_;
  std::string no_video_reason_;
  host::Pacer pacer_;
  SpeakerAudio audio_;
  host::ReplayRecorder recorder_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  bool texture_smooth_ = false;
  bool covering_ = false;       // laid over the display by hand, with no window manager to do it
  SDL_Rect windowed_{};         // the window's place before that
  std::vector<uint32_t> argb_;  // the picture as last presented, the arrow drawn in

  int64_t frame_interval_ns_ = 16'666'667;
  int64_t next_frame_ns_ = 0;
  int64_t next_pump_ns_ = 0;
  int64_t read_host_ns_ = 0;                  // the host clock as last read at a yield
  int64_t read_emulated_ns_ = INT64_MIN / 2;  // the emulated time then
  bool redraw_ = true;
  bool closing_ = false;  // the window was closed: the program ends at the next yield

  host::HostStates states_;
  bool rebase_ = false;        // the pacer starts afresh at the next yield (after pause or fast)
  int64_t delay_end_ns_ = -1;  // emulated end of the Delay under way
  bool drawn_since_sleep_ = true;  // the picture changed since the host last slept

  // What the last presented frame was made from, to skip frames that would show nothing new and
  // to convert and upload only the rows that changed.
  std::array<uint8_t, kScreenWidth * kScreenHeight> seen_pixels_{};
  uint32_t seen_openings_ = 0;  // the video memory's count of openings for writing, when taken
  std::array<Rgb6, 16> seen_colours_{};
  std::array<Console::Cell, Console::kColumns * Console::kRows> seen_text_{};
  bool seen_graphics_ = false;
  int seen_cursor_column_ = -1, seen_cursor_row_ = -1;
  bool seen_arrow_ = false;
  int seen_arrow_x_ = -1, seen_arrow_y_ = -1;
  int dirty_first_ = kScreenHeight, dirty_last_ = -1;  // rows to convert at the next present
  bool dirty_all_ = true;

  bool begun_ = false;  // the first yield has been seen
  std::vector<Queued> queue_;
  int64_t last_post_ns_ = -1;  // emulated time of the last yield that took input
  int queued_x_ = 320, queued_y_ = 240;
  uint32_t seen_placements_ = 0;  // the driver's count of positions set by the program
  host::ClickLatch clicks_;
  bool drop_text_ = false;  // the text event of an Alt+letter press is not a character

  int64_t unshown_since_ns_ = -1;  // host time of the oldest input taken but not yet presented
  LatencyFigures latency_;
};

}  // namespace pc::window

// The window's backend: SDL2 video, keyboard, mouse and sound, paced in real time. Everything
// happens inside Yield, the one place where the program waits or polls: events are pumped, input is
// handed to the machine, a frame is presented when one is due, and the host sleeps off the
// emulated clock's lead.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/host/pacer.h"
#include "platform/host/picture_layout.h"
#include "platform/host/replay_recorder.h"
#include "platform/machine.h"
#include "platform/types.h"
#include "platform/window/speaker_audio.h"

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

class WindowBackend final : public Backend {
 public:
  // `video`: whether SDL's video is up, so that a window can be made.
  WindowBackend(std::string program_name, bool video, TimeOfDay start);
  ~WindowBackend() override;
  WindowBackend(const WindowBackend&) = delete;
  WindowBackend& operator=(const WindowBackend&) = delete;

  void Yield(Machine& machine, Pause why, uint32_t ms) override;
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
  bool Closed() const;
  void SleepOffLead(Machine& machine, bool wake_on_input);
  void PresentIfDue(Machine& machine, int64_t now);
  bool PictureChanged(const Machine& machine);
  void Present(const Machine& machine);
  void ToggleFullscreen();
  void WriteScreenshot(const Machine& machine);
  void WriteReplay();
  host::Rect WindowPicture() const;

  std::string name_;
  bool video_;
  host::Pacer pacer_;
  SpeakerAudio audio_;
  host::ReplayRecorder recorder_;

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_w_ = 0, texture_h_ = 0;
  std::vector<uint32_t> argb_;

  int64_t frame_interval_ns_ = 16'666'667;
  int64_t next_frame_ns_ = 0;
  int64_t next_pump_ns_ = 0;
  bool redraw_ = true;
  bool closing_ = false;  // the window was closed: the program ends at the next yield

  // What the last presented frame was made from, to skip frames that would show nothing new.
  std::array<uint8_t, kScreenWidth * kScreenHeight> seen_pixels_{};
  std::array<uint8_t, 16> seen_palette_{};
  std::array<Rgb6, 256> seen_dac_{};
  std::array<Console::Cell, Console::kColumns * Console::kRows> seen_text_{};
  bool seen_graphics_ = false;
  int seen_cursor_column_ = -1, seen_cursor_row_ = -1;
  bool seen_arrow_ = false;
  int seen_arrow_x_ = -1, seen_arrow_y_ = -1;

  bool begun_ = false;  // the first yield has been seen
  std::vector<Queued> queue_;
  int64_t last_post_ns_ = -1;            // emulated time of the last yield that took input
  int posted_x_ = 320, posted_y_ = 240;  // the pointer as the driver last had it from us
  int queued_x_ = 320, queued_y_ = 240;
  uint16_t buttons_ = 0;
  bool drop_text_ = false;  // the text event of an Alt+letter press is not a character

  int64_t unshown_since_ns_ = -1;  // host time of the oldest input taken but not yet presented
  LatencyFigures latency_;
};

}  // namespace pc::window

// The window's own states and what it says in its title: paused, fast, muted as the host's actions
// set them (host_actions.h), which the core's pace and the sound follow, a failure said in the
// title for a few seconds, and a prompt while it stands.
#pragma once

#include <cstdint>
#include <string>

#include "platform/hosts/common/real_time_core.h"
#include "platform/hosts/window/display_window.h"
#include "platform/hosts/window/host_actions.h"
#include "platform/hosts/window/speaker_audio.h"

namespace pc::window {

class HostControls {
 public:
  HostControls(std::string program, host::RealTimeCore& core, SpeakerAudio& audio, bool muted);

  const HostStates& states() const { return states_; }
  // Turns a state on or off; the core, the sound and the title follow.
  void SetState(bool HostStates::*state, bool on);

  // Losing the focus pauses when `pause_unfocused`, and ends fast forward; its return ends a pause
  // it made. A pause asked for by its key is the player's, and stays.
  void FocusLost(bool pause_unfocused);
  void FocusGained();
  void PausedByKey() { paused_by_focus_ = false; }
  // The sound is held off whatever the states say, while `on` (a record resumed unseen).
  void Hush(bool on);

  // The title as it stands, and the window it is shown in (none before the display opens).
  std::string Title() const;
  void ShowIn(DisplayWindow* display);
  // A failure the player would not see on a terminal, in the title for a few seconds; `now` ends
  // it when they have passed.
  void Notify(const std::string& notice);
  void Expire(int64_t now);
  // Words in the title for as long as they are given (the gamepad's number entry), under a notice.
  void Prompt(const std::string& prompt);

 private:
  void Show();
  void Sound();

  std::string program_;
  host::RealTimeCore& core_;
  SpeakerAudio& audio_;
  DisplayWindow* display_ = nullptr;
  HostStates states_;
  bool hushed_ = false;
  bool paused_by_focus_ = false;  // the pause came with the focus's loss, and goes with its return
  std::string notice_;
  int64_t notice_until_ns_ = 0;
  std::string prompt_;
};

}  // namespace pc::window

#include "platform/hosts/window/host_controls.h"

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/common/pacing.h"
#include "platform/hosts/window/window_title.h"

namespace pc::window {
namespace {

// How long a failure stays in the title bar.
constexpr int64_t kNoticeNs = 6'000'000'000;

}  // namespace

HostControls::HostControls(std::string program, host::RealTimeCore& core, SpeakerAudio& audio,
                           bool muted)
    : program_(std::move(program)), core_(core), audio_(audio) {
  states_.muted = muted;
  audio_.SetSilent(states_.muted);
}

void HostControls::SetState(bool HostStates::*state, bool on) {
  if (states_.*state == on) return;
  states_.*state = on;
  core_.SetPaused(states_.paused);
  core_.SetRate(states_.fast ? host::kFastMultiple : 1);
  Sound();
  Show();
}

void HostControls::Hush(bool on) {
  hushed_ = on;
  Sound();
}

void HostControls::Sound() {
  audio_.SetSilent(hushed_ || states_.muted || states_.paused || states_.fast);
}

void HostControls::FocusLost(bool pause_unfocused) {
  if (pause_unfocused && !states_.paused) {
    paused_by_focus_ = true;
    SetState(&HostStates::paused, true);
  }
  SetState(&HostStates::fast, false);
}

void HostControls::FocusGained() {
  if (!paused_by_focus_) return;
  paused_by_focus_ = false;
  SetState(&HostStates::paused, false);
}

std::string HostControls::Title() const {
  return WindowTitle(program_, states_, notice_.empty() ? prompt_ : notice_);
}

void HostControls::ShowIn(DisplayWindow* display) {
  display_ = display;
  Show();
}

void HostControls::Notify(const std::string& notice) {
  notice_ = notice;
  notice_until_ns_ = host::HostNow() + kNoticeNs;
  Show();
}

void HostControls::Expire(int64_t now) {
  if (notice_.empty() || now < notice_until_ns_) return;
  notice_.clear();
  Show();
}

void HostControls::Prompt(const std::string& prompt) {
  if (prompt == prompt_) return;
  prompt_ = prompt;
  Show();
}

void HostControls::Show() {
  if (display_ != nullptr) display_->SetTitle(Title());
}

}  // namespace pc::window

#include "platform/hosts/window/gamepad_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/window/host_actions.h"
#include "platform/parts/keys.h"

namespace pc::window {
namespace {

constexpr int kDeadZone = 8000;          // of 32767: a stick at rest reads up to about this
constexpr double kSlowest = 12.0;        // pixels a second just past the dead zone
constexpr double kFastest = 1000.0;      // pixels a second at full deflection
constexpr int16_t kTriggerDown = 16384;  // a trigger pressed half way

}  // namespace

double PointerSpeed(int16_t deflection) {
  const int magnitude = std::abs(static_cast<int>(deflection));
  if (magnitude <= kDeadZone) return 0;
  const double t = std::min(1.0, static_cast<double>(magnitude - kDeadZone) / (32767 - kDeadZone));
  // Cubic: most of the stick's travel is slow, for aiming; the last of it sweeps.
  const double speed = kSlowest + (kFastest - kSlowest) * t * t * t;
  return deflection < 0 ? -speed : speed;
}

GamepadInput::GamepadInput(host::InputQueue& queue, std::string_view program)
    : queue_(queue),
      map_(PadMapOf(program)),
      triggers_down_(map_.triggers.size(), false),
      pointer_(queue) {}

GamepadInput::~GamepadInput() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

std::optional<HostKeyEvent> GamepadInput::Take(const SDL_Event& event) {
  const int64_t now = host::HostNow();
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        pads_.push_back(pad);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(pads_, [&](SDL_GameController* pad) {
        const bool gone =
            SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == event.cdevice.which;
        if (gone) SDL_GameControllerClose(pad);
        return gone;
      });
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
      const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
      if (button == kChordButton) {
        chord_held_ = std::max(0, chord_held_ + (down ? 1 : -1));
        break;
      }
      // A button pressed with Back is the window's until it is let go, Back or not.
      const uint32_t bit = 1u << button;
      if (down ? chord_held_ > 0 : (chord_buttons_ & bit) != 0) {
        chord_buttons_ = down ? (chord_buttons_ | bit) : (chord_buttons_ & ~bit);
        for (const HostActionRow& row : kHostActions) {
          if (row.pad == button && (down || row.held)) return HostKeyEvent{row.action, down};
        }
        break;
      }
      Button(button, down, now);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      Advance(now);
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_x_ = event.caxis.value;
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_y_ = event.caxis.value;
      for (size_t i = 0; i < map_.triggers.size(); ++i) {
        if (map_.triggers[i].axis != event.caxis.axis) continue;
        const bool down = event.caxis.value >= kTriggerDown;
        if (down && !triggers_down_[i] && chord_held_ == 0) Press(map_.triggers[i].key, now);
        triggers_down_[i] = down;
      }
      break;
    default:
      break;
  }
  return std::nullopt;
}

void GamepadInput::LineRead(bool reading) {
  line_read_ = reading;
  if (!reading) entry_typed_ = false;
}

bool GamepadInput::Entering() const {
  return line_read_ && !entry_typed_ && !map_.number_read.empty() && !pads_.empty();
}

std::string GamepadInput::EntrySaid() const {
  if (!Entering()) return {};
  return std::string(map_.number_read) + " " + std::to_string(entry_.value()) +
         ": D-pad up, down " + std::to_string(kEntryCoarseStep) + "; right, left " +
         std::to_string(kEntryFineStep) + "; A types it";
}

void GamepadInput::Enter(SDL_GameControllerButton button, int64_t now_ns) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      entry_.Step(kEntryCoarseStep);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      entry_.Step(-kEntryCoarseStep);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      entry_.Step(kEntryFineStep);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      entry_.Step(-kEntryFineStep);
      break;
    default:
      for (const char code : entry_.Typed()) queue_.Key(static_cast<uint8_t>(code), now_ns);
      entry_typed_ = true;
      break;
  }
}

void GamepadInput::Button(SDL_GameControllerButton button, bool down, int64_t now_ns) {
  const bool entry_button =
      button == SDL_CONTROLLER_BUTTON_A ||
      (button >= SDL_CONTROLLER_BUTTON_DPAD_UP && button <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  if (Entering() && entry_button) {
    if (down) Enter(button, now_ns);
    return;
  }
  for (const PadButtonRow& row : map_.buttons) {
    if (row.button != button) continue;
    if (down && !row.key.empty()) Press(row.key, now_ns);
    if (row.mouse != 0 && down) queue_.Press(row.mouse, now_ns);
    if (row.mouse != 0 && !down) queue_.Release(row.mouse, now_ns);
  }
}

void GamepadInput::Press(std::string_view key, int64_t now_ns) {
  if (const keys::Key* k = keys::ByName(key)) {
    for (uint8_t code : keys::Codes(*k, keys::Shift::None)) queue_.Key(code, now_ns);
  }
}

void GamepadInput::Steer(int x, int y, int64_t now_ns) {
  Advance(now_ns);
  const bool moving =
      map_.stick_steers_pointer && (PointerSpeed(stick_x_) != 0 || PointerSpeed(stick_y_) != 0);
  if (!moving) {
    steering_ = false;
    return;
  }
  if (steering_) return;
  steering_ = true;
  last_steer_ns_ = now_ns;
  pointer_.Start(x, y, PointerSpeed(stick_x_), PointerSpeed(stick_y_), now_ns);
}

// The pointer carried on at the stick's deflection from the last step to `now_ns`, before the
// deflection changes.
void GamepadInput::Advance(int64_t now_ns) {
  if (!steering_) return;
  const double seconds = static_cast<double>(std::max<int64_t>(now_ns - last_steer_ns_, 0)) / 1e9;
  last_steer_ns_ = now_ns;
  pointer_.Carry(PointerSpeed(stick_x_) * seconds, PointerSpeed(stick_y_) * seconds, now_ns);
}

}  // namespace pc::window

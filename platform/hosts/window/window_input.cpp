/*
 * Sorts SDL events into keys for the window itself, which go back to the caller, and input for the
 * program, which waits with its host time until a yield posts it. Moves and key codes share one
 * queue, while buttons are held in the click latch. The backend calls FollowDriver before Post, so
 * moves made stale by the program's own placement are gone before the hand-over.
 */
#include "platform/hosts/window/window_input.h"

#include <algorithm>

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/window/keymap.h"
#include "platform/parts/clock.h"
#include "platform/parts/keys.h"
#include "platform/parts/mouse.h"

namespace pc::window {

std::optional<HostKey> WindowInput::Take(const SDL_Event& event, const host::Rect& picture) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return TakeKey(event.key);
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_F9) return HostKey::FastOff;
      break;
    case SDL_TEXTINPUT:
      // The flag covers one text event: the key press just before has already queued its codes,
      // and taking the text too would enter the key twice.
      if (drop_text_) {
        drop_text_ = false;
        break;
      }
      for (uint8_t code : keys::TypedCodes(event.text.text)) Queue({InputEvent::Kind::Key, code});
      break;
    case SDL_MOUSEMOTION:
      Move(picture, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint16_t bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                           : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                     : 0;
      if (bit == 0) break;
      // The move is queued first, and Post empties the queue before it asks the latch, so the
      // machine has the position before the button.
      Move(picture, event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        clicks_.Press(bit);
      } else {
        clicks_.Release(bit);
      }
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

std::optional<HostKey> WindowInput::TakeKey(const SDL_KeyboardEvent& key) {
  // Cleared at each press, so a flag left by a press that brought no text cannot swallow a later
  // character.
  drop_text_ = false;
  const bool first = key.repeat == 0;
  const SDL_Keycode sym = key.keysym.sym;
  std::optional<HostKey> host;
  if ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0) {
    host = HostKey::Fullscreen;
  } else if (sym == SDLK_PRINTSCREEN || sym == SDLK_F11) {
    host = HostKey::Screenshot;
  } else if (sym == SDLK_F12) {
    host = HostKey::Replay;
  } else if (sym == SDLK_F7) {
    host = HostKey::Scaling;
  } else if (sym == SDLK_F8 || sym == SDLK_PAUSE) {
    host = HostKey::Pause;
  } else if (sym == SDLK_F9) {
    host = HostKey::FastOn;
  } else if (sym == SDLK_F10) {
    host = HostKey::Mute;
  }
  // A held key's repeats end here with nothing, so holding F10 toggles the sound once and no code
  // reaches the program.
  if (host) return first ? host : std::nullopt;
  if (ReplacesText(key.keysym)) drop_text_ = true;
  for (uint8_t code : KeyCodes(key.keysym)) Queue({InputEvent::Kind::Key, code});
  return std::nullopt;
}

void WindowInput::Move(const host::Rect& picture, int wx, int wy) {
  if (const auto move = pointer_.To(picture, wx, wy)) Queue(*move);
}

void WindowInput::Queue(const InputEvent& event) {
  queue_.push_back({event, host::HostNow()});
}

int64_t WindowInput::Post(Machine& machine, host::ReplayRecorder& recorder) {
  const int64_t now = machine.clock.Now();
  int64_t oldest = -1;
  const auto post = [&](const InputEvent& event, int64_t host_ns) {
    machine.Post(event);
    recorder.Input(now, event);
    if (oldest < 0 || host_ns < oldest) oldest = host_ns;
  };
  for (const Queued& q : queue_) post(q.event, q.host_ns);
  queue_.clear();
  // Asked once per call, so at most one button state goes out per Post, after the queued events.
  if (const auto buttons = clicks_.Next(machine.mouse.Reads())) {
    InputEvent e{InputEvent::Kind::MouseButtons};
    e.buttons = *buttons;
    post(e, host::HostNow());
  }
  return oldest;
}

bool WindowInput::FollowDriver(const Machine& machine) {
  if (machine.mouse.Placements() == seen_placements_) return false;
  seen_placements_ = machine.mouse.Placements();
  pointer_.PlacedAt({machine.mouse.X(), machine.mouse.Y()});
  // Only moves go; key codes stay in their order.
  std::erase_if(queue_,
                [](const Queued& q) { return q.event.kind == InputEvent::Kind::MouseMove; });
  return true;
}

}  // namespace pc::window

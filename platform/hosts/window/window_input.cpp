#include "platform/hosts/window/window_input.h"

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/window/keymap.h"
#include "platform/parts/keys.h"

namespace pc::window {

std::optional<HostKeyEvent> WindowInput::Take(const SDL_Event& event, const host::Rect& picture) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return TakeKey(event.key);
    case SDL_KEYUP: {
      const auto action = ActionOfKey(event.key.keysym.sym, (event.key.keysym.mod & KMOD_ALT) != 0);
      if (action && RowOf(*action).held) return HostKeyEvent{*action, false};
      break;
    }
    case SDL_TEXTINPUT:
      if (drop_text_) {
        drop_text_ = false;
        break;
      }
      for (uint8_t code : keys::TypedCodes(event.text.text)) Key(code);
      break;
    case SDL_MOUSEMOTION:
      queue_.PointerAt(picture, event.motion.x, event.motion.y, host::HostNow());
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const uint16_t bit = event.button.button == SDL_BUTTON_LEFT    ? 1
                           : event.button.button == SDL_BUTTON_RIGHT ? 2
                                                                     : 0;
      if (bit == 0) break;
      const int64_t now = host::HostNow();
      queue_.PointerAt(picture, event.button.x, event.button.y, now);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        queue_.Press(bit, now);
      } else {
        queue_.Release(bit, now);
      }
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

std::optional<HostKeyEvent> WindowInput::TakeKey(const SDL_KeyboardEvent& key) {
  // The text event of an Alt+letter press is not a character, whether the key is the host's or
  // the program's.
  drop_text_ = ReplacesText(key.keysym);
  if (const auto action = ActionOfKey(key.keysym.sym, (key.keysym.mod & KMOD_ALT) != 0)) {
    if (key.repeat != 0) return std::nullopt;
    return HostKeyEvent{*action, true};
  }
  for (uint8_t code : KeyCodes(key.keysym)) Key(code);
  return std::nullopt;
}

void WindowInput::Key(uint8_t code) {
  queue_.Key(code, host::HostNow());
}

}  // namespace pc::window

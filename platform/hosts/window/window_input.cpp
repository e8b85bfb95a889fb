#include "platform/hosts/window/window_input.h"

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/window/keymap.h"
#include "platform/parts/keys.h"

namespace pc::window {

std::optional<HostKey> WindowInput::Take(const SDL_Event& event, const host::Rect& picture) {
  switch (event.type) {
    case SDL_KEYDOWN:
      return TakeKey(event.key);
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_F9) return HostKey::FastOff;
      break;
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

std::optional<HostKey> WindowInput::TakeKey(const SDL_KeyboardEvent& key) {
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
  if (host) return first ? host : std::nullopt;
  if (ReplacesText(key.keysym)) drop_text_ = true;
  for (uint8_t code : KeyCodes(key.keysym)) Key(code);
  return std::nullopt;
}

void WindowInput::Key(uint8_t code) {
  queue_.Key(code, host::HostNow());
}

}  // namespace pc::window

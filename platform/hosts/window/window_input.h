// The window's keyboard and mouse: SDL's events as the machine's input, put in the run's input
// queue with the host time they came at; the host's own keys are picked out and never reach the
// program.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/hosts/common/input_queue.h"
#include "platform/hosts/common/picture_layout.h"

namespace pc::window {

// The window's own keys.
enum class HostKey {
  Scaling,     // F7: fit or whole multiples
  Pause,       // F8 or Pause
  FastOn,      // F9 down
  FastOff,     // F9 up
  Mute,        // F10
  Fullscreen,  // Alt+Enter
  Screenshot,  // PrintScreen or F11
  Replay,      // F12
};

class WindowInput {
 public:
  explicit WindowInput(host::InputQueue& queue) : queue_(queue) {}

  // Takes a keyboard, text or mouse event; `picture` is where the screen stands in the window.
  // Gives the host's key when it was one (its first press; F9's release too).
  std::optional<HostKey> Take(const SDL_Event& event, const host::Rect& picture);

 private:
  std::optional<HostKey> TakeKey(const SDL_KeyboardEvent& key);
  void Key(uint8_t code);

  host::InputQueue& queue_;
  bool drop_text_ = false;  // the text event of an Alt+letter press is not a character
};

}  // namespace pc::window

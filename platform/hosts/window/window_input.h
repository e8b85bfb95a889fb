// The window's keyboard and mouse: SDL's events as the machine's input, put in the run's input
// queue with the host time they came at; the host's own keys are picked out and never reach the
// program.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

#include "platform/hosts/common/input_queue.h"
#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/window/host_actions.h"

namespace pc::window {

// A key of the host's own actions went down (its first press) or up.
struct HostKeyEvent {
  HostAction action;
  bool down = true;
};

class WindowInput {
 public:
  explicit WindowInput(host::InputQueue& queue) : queue_(queue) {}

  // Takes a keyboard, text or mouse event; `picture` is where the screen stands in the window.
  // Gives the host's action when it was one of its keys (its first press; the release of one that
  // acts while held).
  std::optional<HostKeyEvent> Take(const SDL_Event& event, const host::Rect& picture);

 private:
  std::optional<HostKeyEvent> TakeKey(const SDL_KeyboardEvent& key);
  void Key(uint8_t code);

  host::InputQueue& queue_;
  bool drop_text_ = false;  // the text event of an Alt+letter press is not a character
};

}  // namespace pc::window

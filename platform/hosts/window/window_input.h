// The window's keyboard and mouse: SDL's events as the machine's input, queued with the host time
// they came at until a yield hands them over; the host's own keys are picked out and never reach
// the program. Clicks pass the click latch; a move of the driver's position set by the program
// drops the moves queued before it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/hosts/common/click_latch.h"
#include "platform/hosts/common/picture_layout.h"
#include "platform/hosts/common/pointer_moves.h"
#include "platform/machine/machine.h"
#include "platform/script/replay_recorder.h"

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
  // Takes a keyboard, text or mouse event; `picture` is where the screen stands in the window.
  // Gives the host's key when it was one (its first press; F9's release too).
  std::optional<HostKey> Take(const SDL_Event& event, const host::Rect& picture);

  bool Waiting() const { return !queue_.empty(); }

  // Hands the queued input, then the buttons as the latch lets them go, to the machine and the
  // record. Gives the host time of the oldest event handed over, or -1 for none.
  int64_t Post(Machine& machine, host::ReplayRecorder& recorder);

  // True when the program set the driver's position (function 4) since the last call: the moves
  // queued before are dropped, and the host pointer is to follow.
  bool FollowDriver(const Machine& machine);

 private:
  struct Queued {
    InputEvent event;
    int64_t host_ns = 0;  // when SDL handed it over
  };

  std::optional<HostKey> TakeKey(const SDL_KeyboardEvent& key);
  void Move(const host::Rect& picture, int wx, int wy);
  void Queue(const InputEvent& event);

  std::vector<Queued> queue_;
  host::PointerMoves pointer_{{320, 240}};
  uint32_t seen_placements_ = 0;  // the driver's count of positions set by the program
  host::ClickLatch clicks_;
  bool drop_text_ = false;  // the text event of an Alt+letter press is not a character
};

}  // namespace pc::window

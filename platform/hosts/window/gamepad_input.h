// The window's gamepads (SDL's game controllers, any number, plugged in and out while the program
// runs): their buttons as the keys and mouse buttons gamepad_map.h gives the program, the left
// stick as pointer moves, all put in the run's input queue as the keyboard's and the mouse's are,
// so that a run played with a gamepad is a record like any other. With Back held, a button does
// the window's own action instead (host_actions.h). Where the program reads a typed number, the
// D-pad chooses one and A types it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/common/input_queue.h"
#include "platform/hosts/common/number_entry.h"
#include "platform/hosts/common/stick_pointer.h"
#include "platform/hosts/window/gamepad_help.h"
#include "platform/hosts/window/gamepad_map.h"
#include "platform/hosts/window/window_input.h"

namespace pc::window {

class GamepadInput {
 public:
  GamepadInput(host::InputQueue& queue, std::string_view program);
  ~GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;

  // Takes a game controller event; gives the window's action when Back was held with its button.
  std::optional<HostKeyEvent> Take(const SDL_Event& event);

  // Moves the pointer by the left stick for the time since the last call, from where the
  // driver's pointer (`x`, `y`) stands when the stick leaves its rest.
  void Steer(int x, int y, int64_t now_ns);

  // Whether the program reads a typed line now. While it does, and a gamepad is plugged in, the
  // D-pad chooses a number and A types it with Enter, where the program's map says so.
  void LineRead(bool reading);
  // The number being chosen and how, for the title and the picture's foot; empty while none is.
  std::string EntrySaid() const;

  size_t Pads() const { return pads_.size(); }

 private:
  void Button(SDL_GameControllerButton button, bool down, int64_t now_ns);
  bool Entering() const;
  void Enter(SDL_GameControllerButton button, int64_t now_ns);
  void Press(std::string_view key, int64_t now_ns);
  void Advance(int64_t now_ns);

  host::InputQueue& queue_;
  const PadMap& map_;
  std::vector<SDL_GameController*> pads_;
  int chord_held_ = 0;          // Back buttons held, over all pads
  uint32_t chord_buttons_ = 0;  // the buttons pressed with Back and not yet let go, by bit
  std::vector<bool> triggers_down_;
  bool line_read_ = false;
  bool entry_typed_ = false;  // A typed the number, and the program has not yet read it
  host::NumberEntry entry_;
  int16_t stick_x_ = 0, stick_y_ = 0;  // the left stick, as the last pad moved it
  bool steering_ = false;
  host::StickPointer pointer_;
  int64_t last_steer_ns_ = -1;
};

// The speed of the pointer, in screen pixels a second, at a stick's deflection (-32768 to 32767):
// none within the dead zone, a pixel's step at a touch beyond it, a sweep of the screen in under a
// second at full.
double PointerSpeed(int16_t deflection);

}  // namespace pc::window

// What a gamepad does in each program, as data: the keys and mouse buttons its buttons give, and
// whether its left stick steers the pointer. The window's own actions come from a gamepad by a
// chord (Back held, and the button host_actions.h names for the action), never from these.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string_view>

namespace pc::window {

struct PadButtonRow {
  SDL_GameControllerButton button;
  std::string_view key;   // the key it presses, by its script name; empty for none
  uint16_t mouse;         // the mouse buttons it holds down (bit 0 left, bit 1 right)
  std::string_view said;  // what the help says it does
};

// The triggers are axes: pressed past half way, they press their key.
struct PadTriggerRow {
  SDL_GameControllerAxis axis;
  std::string_view key;
  std::string_view said;
};

struct PadMap {
  std::string_view program;  // the program it is for; the first row serves any other
  bool stick_steers_pointer;
  std::span<const PadButtonRow> buttons;
  std::span<const PadTriggerRow> triggers;
  // What the help calls the number the program reads from a typed line, which the D-pad then
  // chooses and A types (number_entry.h); empty where the gamepad types no number.
  std::string_view number_read = {};
};

// While the program reads a line, the D-pad steps the number by these and A types it.
inline constexpr int kEntryCoarseStep = 10;  // up and down
inline constexpr int kEntryFineStep = 1;     // right and left

// The button held for the window's own actions.
inline constexpr SDL_GameControllerButton kChordButton = SDL_CONTROLLER_BUTTON_BACK;

inline constexpr PadButtonRow kHuntButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "up", 0, "D-pad: the arrow keys"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down", 0, ""},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left", 0, ""},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right", 0, ""},
    {SDL_CONTROLLER_BUTTON_A, "", 1, "A (south): the left mouse button (blue beam, menu click)"},
    {SDL_CONTROLLER_BUTTON_B, "", 2, "B (east): the right mouse button (green beam)"},
    {SDL_CONTROLLER_BUTTON_START, "esc", 0, "Start: Escape"},
    // Enter does nothing in the hunt nor the menu, and ends the tally as any key does.
    {SDL_CONTROLLER_BUTTON_X, "enter", 0, "X, Y, shoulders: Enter, which ends the tally"},
    {SDL_CONTROLLER_BUTTON_Y, "enter", 0, ""},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "enter", 0, ""},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "enter", 0, ""},
};

inline constexpr PadButtonRow kAimButtons[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "up", 0, "D-pad: the arrow keys"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down", 0, ""},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left", 0, ""},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right", 0, ""},
    {SDL_CONTROLLER_BUTTON_A, "space", 0, "A (south): space"},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "f1", 0, "left and right shoulder: F1, F2"},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "f2", 0, ""},
    {SDL_CONTROLLER_BUTTON_X, "f5", 0, "X (west), Y (north): F5, F6"},
    {SDL_CONTROLLER_BUTTON_Y, "f6", 0, ""},
    {SDL_CONTROLLER_BUTTON_START, "esc", 0, "Start: Escape"},
};

inline constexpr PadTriggerRow kAimTriggers[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "f3", "left and right trigger: F3, F4"},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "f4", ""},
};

inline constexpr PadMap kPadMaps[] = {
    {"hunt", true, kHuntButtons, {}},
    {"aim", false, kAimButtons, kAimTriggers, "the practice's length"},
};

// The map for `program`: hunt's for any program not named.
const PadMap& PadMapOf(std::string_view program);

}  // namespace pc::window

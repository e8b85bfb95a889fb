// The words that tell a player a program's gamepad buttons: --help's rows, built from the
// program's map and the host actions' chords, so that the help cannot drift from the mapping.
#pragma once

#include <SDL.h>

#include <string>
#include <string_view>

namespace pc::window {

// --help's lines of the gamepad in `program`, a button a row, and the chord's actions named by
// their keys.
std::string GamepadHelp(std::string_view program);
const char* PadButtonName(SDL_GameControllerButton button);

}  // namespace pc::window

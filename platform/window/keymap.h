// SDL keyboard events as the PC's key codes: printable characters come from text events, as their
// code-page-437 codes; Enter, Escape, Backspace, Tab and the control letters from key events; other
// keys as the extended pair 0, scan code.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace pc::window {

// The codes a key press gives; none for keys whose character comes as a text event.
std::vector<uint8_t> KeyCodes(const SDL_Keysym& key);

// True for an Alt+letter press: its text event, if the host sends one, is not a character.
bool IsAltLetter(const SDL_Keysym& key);

// The codes of a text event's UTF-8 characters; characters that code page 437 lacks are dropped.
std::vector<uint8_t> TextCodes(std::string_view utf8);

}  // namespace pc::window

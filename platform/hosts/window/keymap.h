// SDL keyboard events as the PC's key codes, by the key table: a character key's character comes
// from the text event, as its code-page-437 code, unless Ctrl or Alt is held; every other key, and
// a character key with Ctrl or Alt, gives the codes the table has for it in that shift state.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace pc::window {

// The codes a key press gives; none for a character that comes as a text event.
std::vector<uint8_t> KeyCodes(const SDL_Keysym& key);

// True for a character key pressed with Ctrl or Alt: it gives its codes itself, and its text
// event, if the host sends one, is not a character.
bool ReplacesText(const SDL_Keysym& key);

}  // namespace pc::window

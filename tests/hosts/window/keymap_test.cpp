/*
 * Hand-made SDL key symbols are put through KeyCodes and ReplacesText, with no window or event
 * queue. A table fixes the bytes a press gives: one for a character or control code, a 0 and a
 * second byte for keys without one, and none where the press gives nothing or its character comes
 * as text. A second test covers which presses take the place of that text.
 */
#include "platform/hosts/window/keymap.h"

#include <gtest/gtest.h>

#include <vector>

namespace pc::window {
namespace {

// Zeroes the fields it is not given, so a case depends on the symbol and modifiers alone.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  return key;
}

struct KeyCase {
  const char* name;
  SDL_Keysym key;
  // In reading order: Left gives 0 then 75, but Ctrl+Left 0 then 115.
  std::vector<uint8_t> codes;
};

TEST(Keymap, KeyPressesGiveThePcCodes) {
  const KeyCase cases[] = {
      {"enter", Key(SDLK_RETURN), {13}},
      {"keypad enter", Key(SDLK_KP_ENTER), {13}},
      {"escape", Key(SDLK_ESCAPE), {27}},
      {"backspace", Key(SDLK_BACKSPACE), {8}},
      {"tab", Key(SDLK_TAB), {9}},
      {"up", Key(SDLK_UP), {0, 72}},
      {"down", Key(SDLK_DOWN), {0, 80}},
      {"left", Key(SDLK_LEFT), {0, 75}},
      {"right", Key(SDLK_RIGHT), {0, 77}},
      {"home", Key(SDLK_HOME), {0, 71}},
      {"end", Key(SDLK_END), {0, 79}},
      {"page up", Key(SDLK_PAGEUP), {0, 73}},
      {"page down", Key(SDLK_PAGEDOWN), {0, 81}},
      {"insert", Key(SDLK_INSERT), {0, 82}},
      {"delete", Key(SDLK_DELETE), {0, 83}},
      {"F1", Key(SDLK_F1), {0, 59}},
      {"F6", Key(SDLK_F6), {0, 64}},
      {"F10", Key(SDLK_F10), {0, 68}},
      {"alt+d", Key(SDLK_d, KMOD_LALT), {0, 32}},
      {"alt+a", Key(SDLK_a, KMOD_RALT), {0, 30}},
      {"alt+q", Key(SDLK_q, KMOD_LALT), {0, 16}},
      {"alt+z", Key(SDLK_z, KMOD_LALT), {0, 44}},
      {"alt+m", Key(SDLK_m, KMOD_LALT), {0, 50}},
      {"ctrl+c", Key(SDLK_c, KMOD_LCTRL), {3}},
      {"keypad 8 without num lock", Key(SDLK_KP_8), {0, 72}},
      {"keypad 8 with num lock: comes as text", Key(SDLK_KP_8, KMOD_NUM), {}},
      {"a letter: comes as text", Key(SDLK_a), {}},
      {"shift: nothing", Key(SDLK_LSHIFT), {}},
      {"shift+F1", Key(SDLK_F1, KMOD_LSHIFT), {0, 84}},
      {"ctrl+left", Key(SDLK_LEFT, KMOD_LCTRL), {0, 115}},
      {"alt+up: nothing", Key(SDLK_UP, KMOD_LALT), {}},
      {"ctrl+enter", Key(SDLK_RETURN, KMOD_LCTRL), {10}},
      {"shift+tab", Key(SDLK_TAB, KMOD_LSHIFT), {0, 15}},
      {"alt+1", Key(SDLK_1, KMOD_LALT), {0, 120}},
      {"ctrl+[ is Escape", Key(SDLK_LEFTBRACKET, KMOD_LCTRL), {27}},
      {"shift+a: comes as text", Key(SDLK_a, KMOD_LSHIFT), {}},
      {"F11: no PC key", Key(SDLK_F11), {}},
  };
  for (const KeyCase& c : cases) EXPECT_EQ(KeyCodes(c.key), c.codes) << c.name;
}

// Alt+D already gives 0, 32 in the table above, so its letter must not arrive as well. Plain d
// gives no codes there and needs its text.
TEST(Keymap, AltLettersAreNotCharacters) {
  EXPECT_TRUE(ReplacesText(Key(SDLK_d, KMOD_LALT)));
  EXPECT_FALSE(ReplacesText(Key(SDLK_d)));
  EXPECT_FALSE(ReplacesText(Key(SDLK_RETURN, KMOD_LALT)));
}

}  // namespace
}  // namespace pc::window

/*
 * Checks how SDL key presses and typed text become PC key codes. A press goes through KeyCodes,
 * which answers for special keys, Alt with a letter and Ctrl+C, but gives nothing for a plain
 * letter. Such characters come as UTF-8 text through TextCodes, which turns them into code page
 * 437, so one keystroke does not count twice.
 */
#include "platform/window/keymap.h"

#include <gtest/gtest.h>

#include <string>

namespace pc::window {
namespace {

// The other fields stay zero, scancode included, so the expected codes must follow from sym and
// mod alone.
SDL_Keysym Key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.sym = sym;
  key.mod = mod;
  return key;
}

struct KeyCase {
  const char* name;
  SDL_Keysym key;
  std::vector<uint8_t> codes;
};

// Num lock decides what keypad 8 is: without it the press is the up arrow, 0 and 72; with it the
// list is empty, because the digit comes as text.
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
  };
  for (const KeyCase& c : cases) EXPECT_EQ(KeyCodes(c.key), c.codes) << c.name;
}

// Both parts are needed: a letter without Alt does not count, nor does Alt with Enter.
TEST(Keymap, AltLettersAreNotCharacters) {
  EXPECT_TRUE(IsAltLetter(Key(SDLK_d, KMOD_LALT)));
  EXPECT_FALSE(IsAltLetter(Key(SDLK_d)));
  EXPECT_FALSE(IsAltLetter(Key(SDLK_RETURN, KMOD_LALT)));
}

struct TextCase {
  std::string utf8;
  std::vector<uint8_t> codes;
};

// What has no code page 437 byte is left out and the rest is kept, so "a", a broken byte and "b"
// give two codes. That literal is split because b is a hex digit and would join the \xFF escape.
TEST(Keymap, TextBecomesCodePage437) {
  const TextCase cases[] = {
      {"a", {'a'}},
      {" ", {32}},
      {"N;3", {'N', ';', '3'}},
      {"\xC3\xBC", {0x81}},                              // ü
      {"\xC3\xA9", {0x82}},                              // é
      {"\xC3\xAF", {0x8B}},                              // ï
      {"\xC3\xB4\xC3\xB6", {0x93, 0x94}},                // ô ö
      {"\xC3\xBB", {0x96}},                              // û
      {"\xC3\xA1\xC3\xAD\xC3\xB3", {0xA0, 0xA1, 0xA2}},  // á í ó
      {"\xC3\x87", {0x80}},                              // Ç
      {"\xC3\x9F", {0xE1}},                              // ß
      {"\xC2\xA0", {0xFF}},                              // no-break space
      {"\xC5\x91", {}},                                  // ő: not in code page 437
      {"\xE2\x82\xAC", {}},                              // €: not in code page 437
      {"a\xFF"
       "b",
       {'a', 'b'}},  // a broken byte is dropped
      {"\xC3", {}},  // cut short
  };
  for (const TextCase& c : cases) EXPECT_EQ(TextCodes(c.utf8), c.codes) << c.utf8;
}

}  // namespace
}  // namespace pc::window

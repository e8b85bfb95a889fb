/*
 * Turns SDL key presses and UTF-8 text into the byte codes a PC program reads. KeyCodes and
 * TextCodes share the work: a press that also makes a character gives nothing in KeyCodes, so that
 * the character is not entered twice. The helpers are lookups over fixed tables and keep no state,
 * so calls may come in any order. A key or character without a code gives an empty result, not an
 * error.
 */
#include "platform/window/keymap.h"

#include <array>

namespace pc::window {
namespace {

// The upper half of code page 437, 0x80..0xFF, as Unicode code points.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Scan codes of the letters a..z, which Alt+letter sends after the 0.
constexpr std::array<uint8_t, 26> kLetterScanCodes = {30, 48, 46, 32, 18, 33, 34, 35, 23,
                                                      36, 37, 38, 50, 49, 24, 25, 16, 19,
                                                      31, 20, 22, 47, 17, 45, 21, 44};

// ASCII 0x20 to 0x7E stands for itself; the rest is found by its place in the table, so 0x00E9 at
// index 2 gives 0x82. Control characters and 0x7F give false and leave `code` as it was.
bool ToCp437(char32_t c, uint8_t& code) {
  if (c >= 0x20 && c < 0x7F) {
    code = static_cast<uint8_t>(c);
    return true;
  }
  for (size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == c) {
      code = static_cast<uint8_t>(0x80 + i);
      return true;
    }
  }
  return false;
}

// Gives 0 for a key with no extended code, so callers must test for it before sending the pair.
uint8_t ExtendedScanCode(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_UP:
      return 72;
    case SDLK_DOWN:
      return 80;
    case SDLK_LEFT:
      return 75;
    case SDLK_RIGHT:
      return 77;
    case SDLK_HOME:
      return 71;
    case SDLK_END:
      return 79;
    case SDLK_PAGEUP:
      return 73;
    case SDLK_PAGEDOWN:
      return 81;
    case SDLK_INSERT:
      return 82;
    case SDLK_DELETE:
      return 83;
    case SDLK_F11:
      return 133;
    default:
      break;
  }
  // SDL numbers F1 to F10 consecutively, so F1 gives 59 and F10 gives 68. F11 lies outside that
  // run and has its own case above.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return static_cast<uint8_t>(59 + (sym - SDLK_F1));
  return 0;
}

// The keypad's keys when Num Lock is off; with it on they come as text.
SDL_Keycode KeypadAsCursorKey(SDL_Keycode sym) {
  // A key not listed passes through unchanged, so the ordinary cursor keys work with Num Lock on
  // or off.
  switch (sym) {
    case SDLK_KP_8:
      return SDLK_UP;
    case SDLK_KP_2:
      return SDLK_DOWN;
    case SDLK_KP_4:
      return SDLK_LEFT;
    case SDLK_KP_6:
      return SDLK_RIGHT;
    case SDLK_KP_7:
      return SDLK_HOME;
    case SDLK_KP_1:
      return SDLK_END;
    case SDLK_KP_9:
      return SDLK_PAGEUP;
    case SDLK_KP_3:
      return SDLK_PAGEDOWN;
    case SDLK_KP_0:
      return SDLK_INSERT;
    case SDLK_KP_PERIOD:
      return SDLK_DELETE;
    default:
      return sym;
  }
}

}  // namespace

bool IsAltLetter(const SDL_Keysym& key) {
  return (key.mod & KMOD_ALT) != 0 && key.sym >= SDLK_a && key.sym <= SDLK_z;
}

std::vector<uint8_t> KeyCodes(const SDL_Keysym& key) {
  // Tested before Ctrl, so Ctrl+Alt+letter gives the Alt pair. Alt+A gives 0, 30.
  if (IsAltLetter(key)) return {0, kLetterScanCodes[key.sym - SDLK_a]};
  if ((key.mod & KMOD_CTRL) != 0 && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    // Ctrl+A gives 1 and Ctrl+Z gives 26.
    return {static_cast<uint8_t>(key.sym - SDLK_a + 1)};
  }
  switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return {13};
    case SDLK_ESCAPE:
      return {27};
    case SDLK_BACKSPACE:
      return {8};
    case SDLK_TAB:
      return {9};
    default:
      break;
  }
  SDL_Keycode sym = key.sym;
  // With Num Lock on, the keypad digits keep their own key names, for which ExtendedScanCode gives
  // 0; the digit is left to the text event.
  if ((key.mod & KMOD_NUM) == 0) sym = KeypadAsCursorKey(sym);
  if (const uint8_t scan = ExtendedScanCode(sym); scan != 0) return {0, scan};
  return {};
}

std::vector<uint8_t> TextCodes(std::string_view utf8) {
  std::vector<uint8_t> codes;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's top bits tell the sequence's length. A stray continuation byte also gets
    // length 1 and is refused below.
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 1;
    // Keeps the lead byte's payload bits: five for length 2, four for 3, three for 4. For the
    // bytes C3 A9 this leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    // The length is checked against the end first, so the loop below cannot read past a sequence
    // that is cut short.
    bool valid = i + length <= utf8.size() && (length > 1 || lead < 0x80);
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    uint8_t code = 0;
    if (valid && ToCp437(c, code)) codes.push_back(code);
    // A bad sequence costs only its first byte, so what follows is still read: C3 41 drops C3 and
    // keeps the letter A.
    i += valid ? length : 1;
  }
  return codes;
}

}  // namespace pc::window

// The PC keyboard as the programs see it: every key with its scan code, its name in the runner's
// scripts, and the codes it puts in the BIOS keyboard buffer with each shift key held. Every
// backend turns its host's key presses into codes here (the window by SDL key, a browser by
// KeyboardEvent.code), and the console and the script use its names for the codes. Typed
// characters go through code page 437 instead. No host library is seen here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace pc::keys {

// The character codes the console and the programs test by value.
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEscape = 27;
constexpr uint8_t kSpace = 32;

// The shift key held with a key, in the order the BIOS tests them: Alt wins over Ctrl over Shift.
enum class Shift : uint8_t { None, Shift, Ctrl, Alt };

struct Key {
  std::string_view name;  // "esc", "f1", "up"; a character key by its unshifted US character
  uint8_t scan;           // the PC's scan code
  // The BIOS keyboard word in each Shift state: scan code in the high byte, character in the low
  // byte (0 for an extended key); 0 when that combination gives nothing.
  uint16_t words[4];
};

// Every key, in scan code order. The keypad is not listed: with Num Lock off its keys give the
// cursor keys' codes, with it on the digits'.
std::span<const Key> All();

// nullptr when there is no such key.
const Key* ByName(std::string_view name);
const Key* ByScanCode(uint8_t scan);

// True for a key whose unshifted code is a printable character (space included): what it types
// depends on the host's layout, so backends take it from the host's text input.
bool IsCharacterKey(const Key& key);

// The codes one press puts in the keyboard buffer: its character, or for an extended key 0 and
// then the scan code; none when the combination gives nothing.
std::vector<uint8_t> Codes(const Key& key, Shift shift);

// The code a typed character gives: ASCII (control characters included) as itself, everything
// else by code page 437 (so the symbol glyphs too: ☺ is 1, ⌂ is 127); nullopt when the code page
// lacks it.
std::optional<uint8_t> TypedCode(char32_t c);

// The codes of a typed UTF-8 text; broken bytes and characters the code page lacks are dropped.
std::vector<uint8_t> TypedCodes(std::string_view utf8);

}  // namespace pc::keys

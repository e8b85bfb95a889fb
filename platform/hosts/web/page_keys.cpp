#include "platform/hosts/web/page_keys.h"

#include <array>
#include <string>
#include <utility>

#include "platform/hosts/web/page_host.h"
#include "platform/parts/keys.h"
#include "platform/support/cp437.h"

namespace pc::web {
namespace {

// KeyboardEvent.key values of keys that type no character, by the table's names. The keypad
// with Num Lock off gives these too.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNamedKeys = {{
    {"Escape", "esc"},     {"Backspace", "backspace"},
    {"Tab", "tab"},        {"Enter", "enter"},
    {"ArrowUp", "up"},     {"ArrowDown", "down"},
    {"ArrowLeft", "left"}, {"ArrowRight", "right"},
    {"Home", "home"},      {"End", "end"},
    {"PageUp", "pgup"},    {"PageDown", "pgdn"},
    {"Insert", "ins"},     {"Delete", "del"},
    {"F1", "f1"},          {"F2", "f2"},
    {"F3", "f3"},          {"F4", "f4"},
    {"F5", "f5"},          {"F6", "f6"},
    {"F7", "f7"},          {"F8", "f8"},
    {"F9", "f9"},          {"F10", "f10"},
}};

// KeyboardEvent.code values of the punctuation keys, by the table's names (their US characters).
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kPunctuation = {{
    {"Minus", "-"},
    {"Equal", "="},
    {"BracketLeft", "["},
    {"BracketRight", "]"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"Backquote", "`"},
    {"Backslash", "\\"},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
    {"Space", "space"},
}};

std::string_view Lookup(std::span<const std::pair<std::string_view, std::string_view>> table,
                        std::string_view from) {
  for (const auto& [browser, name] : table) {
    if (browser == from) return name;
  }
  return {};
}

// The table's key for a press: the named keys by `key`, the character keys by where they are.
const keys::Key* KeyOf(std::string_view code, std::string_view key) {
  if (const std::string_view name = Lookup(kNamedKeys, key); !name.empty()) {
    return keys::ByName(name);
  }
  std::string name;
  if (code.size() == 4 && code.starts_with("Key")) {
    name = static_cast<char>(code[3] - 'A' + 'a');
  } else if (code.size() == 6 && code.starts_with("Digit")) {
    name = code[5];
  } else {
    name = Lookup(kPunctuation, code);
  }
  return name.empty() ? nullptr : keys::ByName(name);
}

keys::Shift ShiftOf(int32_t modifiers) {
  if ((modifiers & kAlt) != 0) return keys::Shift::Alt;
  if ((modifiers & kCtrl) != 0) return keys::Shift::Ctrl;
  if ((modifiers & kShift) != 0) return keys::Shift::Shift;
  return keys::Shift::None;
}

// One character: what `key` holds for a key that types.
bool IsOneCharacter(std::string_view key) {
  size_t pos = 0;
  return DecodeUtf8(key, pos).has_value() && pos == key.size();
}

}  // namespace

std::vector<uint8_t> KeyCodes(std::string_view code, std::string_view key, int32_t modifiers) {
  const keys::Key* pc_key = KeyOf(code, key);
  const bool alt_gr = (modifiers & kCtrl) != 0 && (modifiers & kAlt) != 0;
  const bool typed = (modifiers & (kCtrl | kAlt)) == 0 || alt_gr;
  if (IsOneCharacter(key) && typed) return keys::TypedCodes(key);
  if (pc_key == nullptr) return {};
  return keys::Codes(*pc_key, ShiftOf(modifiers));
}

}  // namespace pc::web

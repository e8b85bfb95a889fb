/*
 * Turns an SDL key press into the key table's codes in two steps: KeyOf finds the table's key by
 * name, and ShiftOf picks the one shift state its codes are asked for. ComesAsText is the shared
 * test that keeps a character from arriving twice, once from the key and once as text; KeyCodes
 * and ReplacesText both go by it.
 */
#include "platform/hosts/window/keymap.h"

#include <string_view>

#include "platform/parts/keys.h"

namespace pc::window {
namespace {

// The table's name of a key that is not a character key. The keypad's keys stand for the cursor
// keys when Num Lock is off; with it on they come as text.
std::string_view KeyName(SDL_Keycode sym, bool num_lock) {
  switch (sym) {
    case SDLK_ESCAPE:
      return "esc";
    case SDLK_BACKSPACE:
      return "backspace";
    case SDLK_TAB:
      return "tab";
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return "enter";
    case SDLK_SPACE:
      return "space";
    case SDLK_UP:
      return "up";
    case SDLK_DOWN:
      return "down";
    case SDLK_LEFT:
      return "left";
    case SDLK_RIGHT:
      return "right";
    case SDLK_HOME:
      return "home";
    case SDLK_END:
      return "end";
    case SDLK_PAGEUP:
      return "pgup";
    case SDLK_PAGEDOWN:
      return "pgdn";
    case SDLK_INSERT:
      return "ins";
    case SDLK_DELETE:
      return "del";
    default:
      break;
  }
  // These cases are reached only with Num Lock off; with it on, the keypad's digits fall through
  // to the empty name.
  if (!num_lock) {
    switch (sym) {
      case SDLK_KP_8:
        return "up";
      case SDLK_KP_2:
        return "down";
      case SDLK_KP_4:
        return "left";
      case SDLK_KP_6:
        return "right";
      case SDLK_KP_7:
        return "home";
      case SDLK_KP_1:
        return "end";
      case SDLK_KP_9:
        return "pgup";
      case SDLK_KP_3:
        return "pgdn";
      case SDLK_KP_0:
        return "ins";
      case SDLK_KP_PERIOD:
        return "del";
      default:
        break;
    }
  }
  static constexpr std::string_view kFunctionKeys[] = {"f1", "f2", "f3", "f4", "f5",
                                                       "f6", "f7", "f8", "f9", "f10"};
  // Relies on SDL numbering F1 to F10 in a row: F3 is two past F1 and gives "f3". F11 and above
  // have no name here.
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return kFunctionKeys[sym - SDLK_F1];
  return {};
}

const keys::Key* KeyOf(const SDL_Keysym& key) {
  // SDL's code of a character key is its unshifted character.
  if (key.sym > ' ' && key.sym < 0x7F) {
    // A character key's name is the character itself, so 'a' is looked up as "a". Space and Delete
    // (0x7F) lie just outside the range and go by name below.
    const char c = static_cast<char>(key.sym);
    return keys::ByName(std::string_view(&c, 1));
  }
  return keys::ByName(KeyName(key.sym, (key.mod & KMOD_NUM) != 0));
}

// One state only, with Alt before Ctrl before Shift: Ctrl+Alt+A counts as Alt, and Ctrl+Shift+A as
// Ctrl.
keys::Shift ShiftOf(const SDL_Keysym& key) {
  if ((key.mod & KMOD_ALT) != 0) return keys::Shift::Alt;
  if ((key.mod & KMOD_CTRL) != 0) return keys::Shift::Ctrl;
  if ((key.mod & KMOD_SHIFT) != 0) return keys::Shift::Shift;
  return keys::Shift::None;
}

bool ComesAsText(const keys::Key& pc_key, keys::Shift shift) {
  return keys::IsCharacterKey(pc_key) &&
         (shift == keys::Shift::None || shift == keys::Shift::Shift);
}

}  // namespace

bool ReplacesText(const SDL_Keysym& key) {
  const keys::Key* pc_key = KeyOf(key);
  return pc_key != nullptr && keys::IsCharacterKey(*pc_key) && !ComesAsText(*pc_key, ShiftOf(key));
}

std::vector<uint8_t> KeyCodes(const SDL_Keysym& key) {
  const keys::Key* pc_key = KeyOf(key);
  if (pc_key == nullptr) return {};
  const keys::Shift shift = ShiftOf(key);
  // Empty here means that the text event brings the character; giving codes as well would enter it
  // twice.
  if (ComesAsText(*pc_key, shift)) return {};
  return keys::Codes(*pc_key, shift);
}

}  // namespace pc::window

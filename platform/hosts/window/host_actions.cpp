#include "platform/hosts/window/host_actions.h"

#include <string>

namespace pc::window {

const HostActionRow& RowOf(HostAction action) {
  for (const HostActionRow& row : kHostActions) {
    if (row.action == action) return row;
  }
  return kHostActions.front();
}

std::optional<HostAction> ActionOfKey(SDL_Keycode key, bool alt) {
  for (const HostActionRow& row : kHostActions) {
    for (const HostKeyBinding& binding : row.keys) {
      if (binding.key != SDLK_UNKNOWN && binding.key == key && (!binding.alt || alt)) {
        return row.action;
      }
    }
  }
  return std::nullopt;
}

std::string HelpOf(const HostActionRow& row, std::string_view program) {
  std::string help(row.help);
  for (size_t at; (at = help.find("PROGRAM")) != std::string::npos;) {
    help.replace(at, 7, program);
  }
  return help;
}

// "  KEYS             WORDS", the words from column 20; keys too long for their column stand on a
// line of their own, as --help's long options do.
std::string HostKeysHelp(std::string_view program) {
  constexpr size_t kColumn = 19;
  std::string text;
  for (const HostActionRow& row : kHostActions) {
    std::string line = "  " + std::string(row.keys_said);
    if (line.size() + 1 > kColumn) {
      text += line + "\n";
      line.clear();
    }
    line.resize(kColumn, ' ');
    std::string help = HelpOf(row, program);
    for (size_t at = 0; (at = help.find('\n', at)) != std::string::npos; at += kColumn + 1) {
      help.insert(at + 1, std::string(kColumn, ' '));
    }
    text += line + help + "\n";
  }
  return text;
}

}  // namespace pc::window

// Writes a document with the window's keys set into it from the table of host actions, so that a
// new action is documented where the table is: the template's line @HOST_KEYS@ becomes the keys,
// as a manual page's tagged paragraphs (man) or as --help lists them (text).
//   host_keys_doc man|text PROGRAM TEMPLATE OUTPUT
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/hosts/window/host_actions.h"

namespace {

constexpr char kMarker[] = "@HOST_KEYS@";

// Text as roff sets it: a hyphen is \-, a backslash \e, and a line never starts a request.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  if (out.starts_with('.') || out.starts_with('\'')) out.insert(0, "\\&");
  return out;
}

// The keys as a font macro, their names bold and the words between and after them roman:
// `.B F7`, `.BR F8 " or " Pause`, `.BR F9 ", held"`.
std::string KeysMacro(std::string_view said) {
  std::string_view after;
  if (const size_t comma = said.find(", "); comma != std::string_view::npos) {
    after = said.substr(comma);
    said = said.substr(0, comma);
  }
  std::vector<std::string_view> keys;
  for (size_t or_at; (or_at = said.find(" or ")) != std::string_view::npos;) {
    keys.push_back(said.substr(0, or_at));
    said.remove_prefix(or_at + 4);
  }
  keys.push_back(said);
  if (keys.size() == 1 && after.empty()) return ".B " + Roff(keys[0]);
  std::string macro = ".BR";
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) macro += " \" or \"";
    macro += " " + Roff(keys[i]);
  }
  if (!after.empty()) macro += " \"" + Roff(after) + "\"";
  return macro;
}

// Each action as a tagged paragraph: its keys, then --help's words and the title's word for its
// state.
std::string ManualKeys(std::string_view program) {
  std::string text;
  for (const pc::window::HostActionRow& row : pc::window::kHostActions) {
    std::string words = pc::window::HelpOf(row, program);
    for (char& c : words) {
      if (c == '\n') c = ' ';
    }
    if (row.state != nullptr)
      words += "; the title bar says \"" + std::string(row.state_word) + "\"";
    text += ".TP\n" + KeysMacro(row.keys_said) + "\n" + Roff(words) + ".\n";
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view format = argc == 5 ? argv[1] : "";
  if (format != "man" && format != "text") {
    std::fprintf(stderr, "usage: host_keys_doc man|text PROGRAM TEMPLATE OUTPUT\n");
    return 2;
  }
  const std::string_view program = argv[2];
  std::ifstream in(argv[3], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "host_keys_doc: %s cannot be read\n", argv[3]);
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  const std::string keys =
      format == "man" ? ManualKeys(program) : pc::window::HostKeysHelp(program);
  std::string out;
  bool placed = false;
  for (std::string line; std::getline(text, line);) {
    if (line == kMarker) {
      out += keys;
      placed = true;
    } else {
      out += line + "\n";
    }
  }
  if (!placed) {
    std::fprintf(stderr, "host_keys_doc: %s has no line %s\n", argv[3], kMarker);
    return 1;
  }
  std::ofstream file(argv[4], std::ios::binary);
  file << out;
  if (!file.flush()) {
    std::fprintf(stderr, "host_keys_doc: %s cannot be written\n", argv[4]);
    return 1;
  }
  return 0;
}

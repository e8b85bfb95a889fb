#include "tests/helpers/manual_text.h"

#include <sstream>

namespace pc::testing {
namespace {

std::string Unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    const char next = text[++i];
    if (next == '-') out += '-';
    if (next == 'e') out += '\\';
    if (next == 'f' && i + 1 < text.size()) ++i;  // \fB, \fI, \fR, \fP: a font change
    if (next == '(' && i + 2 < text.size()) {     // \(em and the like: a named character
      const std::string_view name = text.substr(i + 1, 2);
      out += name == "em" ? "\u2014" : name == "en" ? "\u2013" : "";
      i += 2;
    }
  }
  return out;
}

}  // namespace

std::string RoffText(std::string_view line) {
  if (!line.starts_with(".")) return Unescaped(line);
  const size_t space = line.find(' ');
  if (space == std::string_view::npos) return "";
  const std::string_view macro = line.substr(1, space - 1);
  // Two-letter font macros alternate their fonts between words set with no space between.
  const bool alternating = macro.size() == 2;
  std::vector<std::string> words;
  for (size_t i = space; i < line.size();) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    size_t end;
    if (line[i] == '"') {
      end = line.find('"', i + 1);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      end = line.find(' ', i);
      if (end == std::string_view::npos) end = line.size();
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  std::string text;
  for (const std::string& word : words) {
    if (!alternating && !text.empty()) text += ' ';
    text += word;
  }
  return Unescaped(text);
}

std::vector<std::string> ManualFontLines(std::string_view page) {
  std::vector<std::string> lines;
  std::istringstream in{std::string(page)};
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with(".B") || line.starts_with(".I") || line.starts_with(".R")) {
      lines.push_back(RoffText(line));
    }
  }
  return lines;
}

}  // namespace pc::testing

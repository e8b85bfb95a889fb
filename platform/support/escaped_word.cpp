/*
 * Makes a word fit for a message by decoding it character by character and copying or escaping
 * each one.
 */
#include "platform/support/escaped_word.h"

#include <cstdio>
#include <optional>

#include "platform/support/cp437.h"

namespace pc {
namespace {

void AppendEscaped(std::string& out, std::string_view bytes) {
  for (unsigned char byte : bytes) {
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    out += code;
  }
}

}  // namespace

std::string EscapedWord(std::string_view word) {
  std::string out;
  size_t shown = 0, pos = 0;
  while (pos < word.size()) {
    // Checked only while input remains, so exactly 80 characters get no dots. An escaped character
    // counts as one.
    if (shown == kLongestShownWord) return out + "...";
    ++shown;
    const size_t start = pos;
    const std::optional<char32_t> c = DecodeUtf8(word, pos);
    if (!c) {
      // Decoding left pos in place, so it is advanced here or the loop would not end.
      AppendEscaped(out, word.substr(pos++, 1));
    } else if (*c < 0x20 || (*c >= 0x7F && *c < 0xA0)) {
      AppendEscaped(out, word.substr(start, pos - start));
    } else {
      out.append(word.substr(start, pos - start));
    }
  }
  return out;
}

}  // namespace pc

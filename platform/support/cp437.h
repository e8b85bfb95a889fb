// Code page 437, the PC's character set: what each byte shows, as Unicode, both ways. The console
// writes its UTF-8 copy with it; the runner's script and the window's text input read keys with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The character a byte shows on the PC's screen (0 shows as a blank).
char32_t Cp437ToUnicode(uint8_t byte);
// The byte that shows a character, or nullopt when code page 437 has none.
std::optional<uint8_t> UnicodeToCp437(char32_t c);

void AppendUtf8(std::string& out, char32_t c);
std::string Cp437ToUtf8(std::string_view cp437);

// Decodes the UTF-8 character at text[pos] and moves pos past it; nullopt (pos unchanged) for a
// malformed sequence.
std::optional<char32_t> DecodeUtf8(std::string_view text, size_t& pos);

}  // namespace pc

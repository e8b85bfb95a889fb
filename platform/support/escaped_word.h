// A word from outside (a script, a command line, a file name) as error messages show it: control
// characters escaped, so that no terminal or notice acts on them, and cut short, so that a huge
// word gives a short message.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

inline constexpr size_t kLongestShownWord = 80;

// `word` with every control character (C0, DEL, C1) and every byte that is not UTF-8 written as
// \xNN (a C1 character as its two bytes), cut after its first kLongestShownWord characters with
// "..." in place of the rest.
std::string EscapedWord(std::string_view word);

}  // namespace pc

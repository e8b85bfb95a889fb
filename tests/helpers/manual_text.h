// A manual page's lines as a reader sees them, for the tests that hold the documentation to the
// tables it documents: a font macro's words joined (`.BR F8 " or " Pause` is "F8 or Pause"), and
// roff's escapes read (`\-` a hyphen, `\e` a backslash, `\&` nothing, font changes dropped).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pc::testing {

std::string RoffText(std::string_view line);

// Every line of a manual page that sets words in a font (.B, .BR, .BI and the like), as text.
std::vector<std::string> ManualFontLines(std::string_view page);

}  // namespace pc::testing

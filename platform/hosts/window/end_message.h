// Why a program's run in a window ended otherwise than normally, in words a player reads: a
// run-time error in plain words, and what the text screen last said. The window shows them in a
// message window when the program was started from the desktop.
#pragma once

#include <string>
#include <string_view>

namespace pc::window {

struct EndWords {
  std::string line;     // for standard error: a run-time error in plain words; else empty
  std::string message;  // for a message window; empty for a normal end
};

// `transcript`: everything the program wrote on the console, as code-page-437 bytes.
EndWords WordsForEnd(const std::string& program, int exit_code, std::string_view transcript);

}  // namespace pc::window

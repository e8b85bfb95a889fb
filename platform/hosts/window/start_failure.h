// What keeps a program in a window from starting (a bad option, no pictures, no window) is said on
// standard error; for a player who started it from the desktop, with no terminal to read, it is
// also shown in a message box.
#pragma once

#include <string>

namespace pc::window {

// `line`: one line, the program's name first.
void SayStartFailure(const std::string& program, const std::string& line);

// The help or the version, asked for from the desktop (a shortcut's options) as from a terminal.
void SayAsked(const std::string& program, const std::string& text);

}  // namespace pc::window

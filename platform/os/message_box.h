// A message window for a player who started the program from the desktop. Windows has a box of
// its own, shown here; a POSIX desktop has none, and the window's toolkit shows it, in a helper
// process it forks (SDL's X11 box), which this makes end with the program and write nothing.
#pragma once

#include <string>

namespace pc::os {

// Shows `text` under `title` (both UTF-8), as an error's or as information, until the player
// closes it, and gives true; false where the system has no box of its own (POSIX), for the
// toolkit to show it.
bool ShowSystemMessageBox(const std::string& title, const std::string& text, bool error);

// While one lives, a process this one forks (the toolkit's message box) ends when this one does
// and writes nothing on standard error (Xlib's complaint about a window closed under it).
class BoxHelpersEndWithProgram {
 public:
  BoxHelpersEndWithProgram();
  ~BoxHelpersEndWithProgram();
  BoxHelpersEndWithProgram(const BoxHelpersEndWithProgram&) = delete;
  BoxHelpersEndWithProgram& operator=(const BoxHelpersEndWithProgram&) = delete;
};

}  // namespace pc::os

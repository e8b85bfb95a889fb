// Xlib's own answers to a window destroyed from outside (a BadWindow error) and to a display
// connection lost are to print a message and exit with 1. Here the first ends the program as the
// close button does, and the second says so in one line and ends with kLostDisplayExitCode. Xlib's
// handlers are the process's, so this state is too: one window a process.
#pragma once

#include <functional>
#include <string>

namespace pc::window {

// A lost display's end, told apart from a normal one and from the programs' own codes.
inline constexpr int kLostDisplayExitCode = 4;

// Installs the handlers, before SDL's video starts: SDL keeps what it finds as the handler its own
// passes errors on to, and puts it back when it ends. `program` names the line said when the
// display is lost, and `before_end` runs then, just before the process ends.
void WatchX11(const std::string& program, std::function<void()> before_end);

// True once X said that the window, or something drawn to it, no longer exists.
bool X11WindowGone();

}  // namespace pc::window

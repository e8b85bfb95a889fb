// The window backend: SDL2 video, keyboard, mouse and sound, paced in real time.
#pragma once

#include <functional>
#include <string>

#include "platform/machine.h"

namespace pc::window {

// Runs the program in a window named after it, from the current directory, and gives its exit
// code. Each program's main is this one call.
int RunInWindow(const std::string& program_name, const std::function<void(Machine&)>& program);

}  // namespace pc::window

// The window backend: SDL2 video, keyboard, mouse and sound, paced in real time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "platform/machine.h"

namespace pc::window {

// Runs the program in a window named after it, from the current directory, and gives its exit
// code. Each program's main is this one call.
int RunInWindow(const std::string& program_name, const std::function<void(Machine&)>& program);

// As RunInWindow, the program's current directory `dir`; the host's own files (screenshots,
// replays) still go in the process's current directory.
int RunInWindowFrom(const std::filesystem::path& dir, const std::string& program_name,
                    const std::function<void(Machine&)>& program);

}  // namespace pc::window

// The window backend: SDL2 video, keyboard, mouse and sound, paced in real time.
#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/hosts/window/window_backend.h"
#include "platform/machine/machine.h"

namespace pc::window {

// Runs the program in a window with the program's current directory `dir`, and gives its exit
// code. When `figures` is set, writes the input-to-frame latency there at the end (for the
// benchmark).
int RunInWindow(const WindowSettings& settings, const std::filesystem::path& dir,
                const std::function<void(Machine&)>& program, std::ostream* figures = nullptr);

}  // namespace pc::window

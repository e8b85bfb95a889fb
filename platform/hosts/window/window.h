// The window backend: SDL2 video, keyboard, mouse and sound, paced in real time.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/hosts/window/window_backend.h"
#include "platform/machine/machine.h"

namespace pc::window {

struct RunResult {
  int exit_code = 0;
  int resized_scale = 0;  // the whole multiple the player resized the window to; 0: none
};

// Runs the program in a window with the program's current directory `dir` from the time of day
// `clock` (none: the host's), and gives its exit code. When `figures` is set, writes the
// input-to-frame latency there at the end (for the benchmark).
RunResult RunInWindow(const WindowSettings& settings, const std::filesystem::path& dir,
                      const std::function<void(Machine&)>& program,
                      std::optional<TimeOfDay> clock = std::nullopt,
                      std::ostream* figures = nullptr);

}  // namespace pc::window

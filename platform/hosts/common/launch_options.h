// The command line of the programs in a window (hunt, aim): the host's options, parsed by the
// launcher before the program starts. The programs themselves take no options.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace pc::host {

struct LaunchOptions {
  std::filesystem::path dir;            // the program's current directory; empty: the default
  std::filesystem::path out_dir = ".";  // where screenshots and replay records go
  bool fullscreen = false;
  int scale = 0;  // the window's first size as a multiple of 640x480; 0: the largest of 1 or 2
  bool mute = false;
  int volume = 100;  // 0..100
};

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  LaunchOptions options;
  std::string message;  // Help: the usage; Version: the version line; Error: the one-line error
};

// Exit code for a bad command line.
inline constexpr int kUsageExitCode = 2;

// `args`: the arguments after the program's name.
CommandLine ParseCommandLine(std::string_view program, std::span<const std::string> args);

}  // namespace pc::host

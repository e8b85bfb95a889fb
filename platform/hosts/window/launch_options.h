// The command line of the programs in a window (hunt, aim): the host's options, parsed by the
// launcher before the program starts. The programs themselves take no options.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/hosts/window/window_choices.h"
#include "platform/machine/types.h"

namespace pc::window {

struct LaunchOptions {
  std::filesystem::path dir;            // the program's current directory; empty: the default
  std::filesystem::path out_dir = ".";  // where screenshots and replay records go
  ChoicesNamed choices;                 // for this run only: never written to the settings
  std::optional<TimeOfDay> clock;       // the time of day at start; none: the host's
  // A replay record to watch (--replay) or to play on from its end (--resume).
  std::filesystem::path record;
  bool resume = false;
};

struct CommandLine {
  enum class Action { Run, Help, Version, Error };
  Action action = Action::Run;
  LaunchOptions options;
  std::string message;  // Help: the usage; Version: the version line; Error: the one-line error
};

// Exit code for a bad command line.
inline constexpr int kUsageExitCode = 2;

// `text` as a whole number from `low` to `high`, or nullopt.
std::optional<int> WholeNumberIn(std::string_view text, int low, int high);

// `args`: the arguments after the program's name.
CommandLine ParseCommandLine(std::string_view program, std::span<const std::string> args);

}  // namespace pc::window

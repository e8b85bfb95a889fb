// A replay record given to pcrun as its one argument, as Explorer gives a file dropped on
// pcrun.exe: the program is the one its first line names ("# replay of hunt, recorded in the
// window; ..."), its pictures the game's, and the run ends where the record does, its screenshots
// written beside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/hosts/headless/runner.h"

namespace pc::headless {

struct DroppedReplay {
  std::string program;
  std::filesystem::path record;  // absolute
};

// The record `args` names alone; nullopt when they are not one regular file that begins as a
// replay record of one of `programs` does.
std::optional<DroppedReplay> DroppedReplayIn(const std::vector<std::string>& args,
                                             const Programs& programs);

// pcrun's arguments that replay `replay`, run from the record's folder and closed at its end: the
// program, its pictures in `game_folder` (none: the current folder), the record by its name.
std::vector<std::string> ReplayArguments(const DroppedReplay& replay,
                                         const std::filesystem::path& game_folder);

}  // namespace pc::headless

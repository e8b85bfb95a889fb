// A replay record named on the command line (--replay, --resume): read whole before the program
// starts, so that a record of the other program or a damaged one is said before any window opens.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/machine/types.h"
#include "platform/script/script.h"

namespace pc::window {

struct RecordRun {
  std::filesystem::path file;
  bool resume = false;  // run through at full speed, unseen, then the player plays on
  script::Script script;
};

struct RecordRead {
  std::optional<RecordRun> run;
  std::string error;  // when there is no run: why, in words for the player
};

// The record in `file` for `program`: its first line, when it names a program, must name this one
// (a hand-written pcrun script names none and is taken as it is).
RecordRead ReadRecord(const std::string& program, const std::filesystem::path& file, bool resume);

// The time of day the record starts at: its clock line's, or the one pcrun takes without one.
TimeOfDay RecordStart(const RecordRun& run);

}  // namespace pc::window

// The body of pcrun: parses the command line and the script, runs the chosen program headless,
// writes the console to standard output and the speaker's record to a file, and gives the exit
// code. A test builds its own runner with programs of its own.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/hosts/headless/session.h"
#include "platform/machine/machine.h"

namespace pc::headless {

using Programs = std::map<std::string, std::function<void(Machine&)>>;

// What a command line asks for: the program, the run's options, and the files named by --script,
// --tones, --movie and --wav (empty when not given; the script "-" is standard input). Nothing is
// read, written or run yet.
struct RunRequest {
  std::string program;
  Options options;
  std::string script_file;
  std::string tones_file;
  std::string movie_file;
  std::string wav_file;
  bool limit_given = false;  // --limit; else the limit follows the script's length
};

// The options after pcrun's own name (--help and --version are RunnerMain's). Gives nullopt with
// `error` set to the message for a bad command line.
std::optional<RunRequest> ParseRunArgs(const std::vector<std::string>& args,
                                       const Programs& programs, std::string& error);

// `close_at_end`: once the script's last line has played, the program is closed as a window's
// close button closes it (a dropped record's replay, which ends where the record does).
int RunnerMain(int argc, const char* const* argv, const Programs& programs,
               bool close_at_end = false);

}  // namespace pc::headless

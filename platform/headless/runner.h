// The body of pcrun: parses the command line and the script, runs the chosen program headless,
// writes the console to standard output and the speaker's record to a file, and gives the exit
// code. A test builds its own runner with programs of its own.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/machine.h"

namespace pc::headless {

using Programs = std::map<std::string, std::function<void(Machine&)>>;

int RunnerMain(int argc, const char* const* argv, const Programs& programs);

}  // namespace pc::headless

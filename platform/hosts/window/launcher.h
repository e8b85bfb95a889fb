// What hunt's and aim's main do: read the host's options, then run the program in a window. The
// programs themselves never see the command line.
#pragma once

#include <functional>
#include <string>

#include "platform/machine/machine.h"

namespace pc::window {

// Gives the exit code: the program's, 0 after --help or --version, 2 for a bad command line.
int LaunchInWindow(int argc, const char* const* argv, const std::string& program_name,
                   const std::function<void(Machine&)>& program);

}  // namespace pc::window

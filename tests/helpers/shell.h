// A shell command as a test runs one: its standard output and its exit code.
#pragma once

#include <string>

namespace pc::testing {

struct ShellOutcome {
  int code = -1;  // -1 when the command did not exit by itself
  std::string out;
};

ShellOutcome Shell(const std::string& command);

}  // namespace pc::testing

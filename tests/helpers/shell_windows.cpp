#include <cstdio>

#include "tests/helpers/shell.h"

namespace pc::testing {

// The command goes to cmd.exe; its output is read in binary, as the POSIX side reads it.
ShellOutcome Shell(const std::string& command) {
  ShellOutcome outcome;
  FILE* pipe = _popen(command.c_str(), "rb");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
  outcome.code = _pclose(pipe);
  return outcome;
}

}  // namespace pc::testing

/*
 * Runs a command through popen and drains its standard output to the end before pclose, which
 * waits for the command and yields its status.
 */
#include "tests/helpers/shell.h"

#include <sys/wait.h>

#include <cstdio>

namespace pc::testing {

ShellOutcome Shell(const std::string& command) {
  ShellOutcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) outcome.code = WEXITSTATUS(status);
  return outcome;
}

}  // namespace pc::testing

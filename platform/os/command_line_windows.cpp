#include <windows.h>
// After windows.h, which declares what it uses.
#include <shellapi.h>
#include <stdlib.h>

#include "platform/os/command_line.h"
#include "platform/os/path_text.h"

namespace pc::os {

std::vector<std::string> Arguments(int argc, const char* const* argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (argv != __argv) return args;
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return args;
  // The runtime and the shell split a command line alike; where they do not agree on the count,
  // the runtime's words stand.
  if (count == argc) {
    for (int i = 1; i < count; ++i) args[i - 1] = TextOf(std::filesystem::path(wide[i]));
  }
  LocalFree(wide);
  return args;
}

}  // namespace pc::os

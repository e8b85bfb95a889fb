#include <windows.h>
// After windows.h, which declares what it uses.
#include <shellapi.h>
#include <stdlib.h>

#include <cstring>

#include "platform/os/command_line.h"
#include "platform/os/path_text.h"

namespace pc::os {

std::vector<std::string> Arguments(int argc, const char* const* argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // main's argv is the runtime's copy of its own: the same words.
  if (argc != __argc) return args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], __argv[i]) != 0) return args;
  }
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

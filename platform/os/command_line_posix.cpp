#include "platform/os/command_line.h"

namespace pc::os {

std::vector<std::string> Arguments(int argc, const char* const* argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace pc::os

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/os/desktop_launch.h"

namespace pc::os {

bool StartedFromDesktop() {
  const char* from = std::getenv(kDesktopLaunchVariable);
  return from != nullptr && std::string_view(from) == kDesktopLaunchValue && !isatty(STDERR_FILENO);
}

}  // namespace pc::os

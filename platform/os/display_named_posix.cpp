#include <cstdlib>

#include "platform/os/display_named.h"

namespace pc::os {
namespace {

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string NoDisplayNamed() {
  if (Set("DISPLAY") || Set("WAYLAND_DISPLAY")) return {};
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

}  // namespace pc::os

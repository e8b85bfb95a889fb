#include "platform/os/display_named.h"

namespace pc::os {

std::string NoDisplayNamed() {
  return {};
}

}  // namespace pc::os

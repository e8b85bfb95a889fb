// A window's title: "ZUVMEKO – hunt", with the host's states while they hold:
// "ZUVMEKO – hunt (paused, muted)".
#pragma once

#include <string>
#include <string_view>

namespace pc::host {

struct HostStates {
  bool paused = false, fast = false, muted = false;
};

// UTF-8.
std::string WindowTitle(std::string_view program, HostStates states);

}  // namespace pc::host

// Whether the environment names a display for a window, looked at before the window's library
// starts, whose probes of displays that are not there would each complain.
#pragma once

#include <string>

namespace pc::os {

// Empty when a display is named; else why not, in words for a message. POSIX: DISPLAY or
// WAYLAND_DISPLAY is set. Windows: the desktop is always there.
std::string NoDisplayNamed();

}  // namespace pc::os

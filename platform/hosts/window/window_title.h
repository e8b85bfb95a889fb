// A window's title: "ZUVMEKO - hunt", with the host's states while they hold (host_actions.h),
// "ZUVMEKO - hunt (paused, muted)" ("fast" only while the clock moves), and a notice for a few
// seconds after a file is written or fails, "ZUVMEKO - hunt: saved hunt-001.png",
// "ZUVMEKO - hunt: the screenshot was not saved (Permission denied)". ASCII alone, so that the
// title reads the same in every X property and under any locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/hosts/window/host_actions.h"

namespace pc::window {

std::string WindowTitle(std::string_view program, HostStates states, std::string_view notice = {});

}  // namespace pc::window

// Browser key presses as the PC's key codes, through the one key table (platform/parts/keys.h): a
// KeyboardEvent's `code` names the physical key, its `key` the character typed or, for the
// keypad with Num Lock off, the cursor key it stands for. Characters typed without Ctrl or Alt
// come from `key` through code page 437, so the host's layout decides them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pc::web {

// `modifiers`: the kShift, kCtrl and kAlt bits of page_host.h.
std::vector<uint8_t> KeyCodes(std::string_view code, std::string_view key, int32_t modifiers);

}  // namespace pc::web

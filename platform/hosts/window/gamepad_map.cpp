#include "platform/hosts/window/gamepad_map.h"

namespace pc::window {

const PadMap& PadMapOf(std::string_view program) {
  for (const PadMap& map : kPadMaps) {
    if (map.program == program) return map;
  }
  return kPadMaps[0];
}

}  // namespace pc::window

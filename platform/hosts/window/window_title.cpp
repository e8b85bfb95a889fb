#include "platform/hosts/window/window_title.h"

namespace pc::window {

std::string WindowTitle(std::string_view program, HostStates states, std::string_view notice) {
  std::string title = "ZUVMEKO - " + std::string(program);
  if (!notice.empty()) return title + ": " + std::string(notice);
  std::string notes;
  for (const HostActionRow& row : kHostActions) {
    // Fast forward held while paused moves nothing, so it is not said.
    const bool moves = row.state != &HostStates::fast || !states.paused;
    if (row.state != nullptr && states.*row.state && moves) {
      notes += (notes.empty() ? "" : ", ") + std::string(row.state_word);
    }
  }
  return notes.empty() ? title : title + " (" + notes + ")";
}

}  // namespace pc::window

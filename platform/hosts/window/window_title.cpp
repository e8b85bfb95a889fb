#include "platform/hosts/window/window_title.h"

namespace pc::window {

std::string WindowTitle(std::string_view program, HostStates states, std::string_view notice) {
  std::string title = "ZUVMEKO - " + std::string(program);
  if (!notice.empty()) return title + ": " + std::string(notice);
  std::string notes;
  for (const auto& [on, word] : {std::pair{states.paused, "paused"}, std::pair{states.fast, "fast"},
                                 std::pair{states.muted, "muted"}}) {
    if (on) notes += (notes.empty() ? "" : ", ") + std::string(word);
  }
  return notes.empty() ? title : title + " (" + notes + ")";
}

}  // namespace pc::window

#include "platform/hosts/common/window_title.h"

namespace pc::host {

std::string WindowTitle(std::string_view program, HostStates states) {
  std::string title = "ZUVMEKO \u2013 " + std::string(program);
  std::string notes;
  for (const auto& [on, word] : {std::pair{states.paused, "paused"}, std::pair{states.fast, "fast"},
                                 std::pair{states.muted, "muted"}}) {
    if (on) notes += (notes.empty() ? "" : ", ") + std::string(word);
  }
  return notes.empty() ? title : title + " (" + notes + ")";
}

}  // namespace pc::host

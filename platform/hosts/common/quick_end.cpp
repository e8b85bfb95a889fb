/*
 * Recognises one kind of run from its program, start second, display and exit code, and words a
 * message for it.
 */
#include "platform/hosts/common/quick_end.h"

#include <cstdio>

namespace pc::host {

std::string QuickEndWords(std::string_view program, TimeOfDay start, bool display_opened,
                          int exit_code) {
  if (program != "hunt" || start.second != 0 || display_opened || exit_code != 0) return {};
  char at[16];
  // The remainders keep both fields to two digits, so the text always fits `at`.
  std::snprintf(at, sizeof at, "%02u:%02u:00", start.hour % 100u, start.minute % 100u);
  return "hunt ended at once: it was started at " + std::string(at) +
         ", in the first second of a minute, and then the game ends before it opens its screen, "
         "as the original did. Start it again to play.";
}

}  // namespace pc::host

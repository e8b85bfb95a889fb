// hunt started in the first second of a minute ends at once, before it opens its screen, as the
// original did (its closing would otherwise be drawn with no display open). Nothing shows, so a
// player who started it from a menu sees nothing happen: the hosts say why in these words.
#pragma once

#include <string>
#include <string_view>

#include "platform/machine/types.h"

namespace pc::host {

// The plain words for a run of `program` that started at `start`, never opened its display and
// ended with `exit_code`, when that is the quick end; empty for any other run.
std::string QuickEndWords(std::string_view program, TimeOfDay start, bool display_opened,
                          int exit_code);

}  // namespace pc::host

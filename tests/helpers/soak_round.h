// One round of the hunt soak's script, shared by the soak and the whole-game trace test so that
// the trace follows the course the soak times.
#pragma once

#include <string>

namespace pc::testing {

// Round n from the start of a menu pass's wait: a hunt with shots by mouse and keys (the green
// beam is spent after 20 rounds, the blue one lasts), its tally, the credits opened by the tally's
// key, and back to the menu.
std::string SoakRound(int n);

}  // namespace pc::testing

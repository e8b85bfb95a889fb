// Putting a finished file in its target's place: POSIX's rename replaces a file at once, and
// Windows' move replaces one only when asked to.
#pragma once

#include <filesystem>
#include <string>

namespace pc::os {

// Moves `from` to `to` in one step, replacing a file at `to`. False, with `error` set to why, when
// it cannot.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to,
              std::string& error);

}  // namespace pc::os

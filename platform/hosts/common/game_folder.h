// Where the game's pictures are, found from where the program's binary is, so that it runs from
// any folder: installed, <prefix>/bin/hunt reads <prefix>/share/zuvmeko/game; in the build tree,
// the source tree's game/ folder, whose place is fixed when the program is built.
#pragma once

#include <filesystem>

namespace pc::host {

// The first of those folders that exists for the binary at `executable`; empty when none does.
std::filesystem::path GameFolder(const std::filesystem::path& executable);

// This process's binary (/proc/self/exe); empty when it cannot be told.
std::filesystem::path ThisExecutable();

}  // namespace pc::host

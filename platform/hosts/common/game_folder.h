// Where the game's pictures are, found from where the program's binary is, so that it runs from
// any folder: installed, where the host's layout puts them (platform/os/user_folders.h); in the
// build tree, the source tree's game/ folder, whose place is fixed when the program is built (but
// for Windows, whose programs are built to be given away as they are).
#pragma once

#include <filesystem>

namespace pc::host {

// The first of those folders that exists for the binary at `executable`; empty when none does.
std::filesystem::path GameFolder(const std::filesystem::path& executable);

}  // namespace pc::host

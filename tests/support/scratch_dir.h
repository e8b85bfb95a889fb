// A scratch directory for the running test, made empty, or holding copies of the named game
// pictures. Each test program and test has its own, so that tests can run side by side.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pc::testing {

std::filesystem::path ScratchDir(const std::vector<std::string>& game_pictures = {});

}  // namespace pc::testing

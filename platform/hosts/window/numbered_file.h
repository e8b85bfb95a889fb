// Numbered output files that never overwrite: hunt-001.png, hunt-002.png, ...
#pragma once

#include <filesystem>
#include <string_view>

namespace pc::window {

// The first "STEM-NNN.EXT" in `dir` that does not exist yet, counting from 001.
std::filesystem::path NextNumberedFile(const std::filesystem::path& dir, std::string_view stem,
                                       std::string_view extension);

}  // namespace pc::window

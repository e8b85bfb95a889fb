// A scratch directory for the running test (or, in a suite's set-up, for the suite), made empty,
// or holding copies of the named game pictures; and whole files read and written there. Each test
// process has a folder of its own for them, so that tests, and whole runs of the tests in other
// checkouts, can run side by side; it is removed when the process ends, unless a test failed, so
// that what a failed test left can be looked at.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace pc::testing {

std::filesystem::path ScratchDir(const std::vector<std::string>& game_pictures = {});

// The file's bytes, or "" when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
void WriteFile(const std::filesystem::path& file, const std::string& bytes);

}  // namespace pc::testing

/*
 * Gives the running test an emptied folder under the system's temporary directory, its path built
 * from the program's name and gtest's record of the current test, so it must be called while a
 * test runs.
 */
#include "tests/support/scratch_dir.h"

#include <errno.h>
#include <gtest/gtest.h>

namespace pc::testing {

std::filesystem::path ScratchDir(const std::vector<std::string>& game_pictures) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name) {
    // Parameterized tests have slashes in their names, which would make nested folders.
    if (c == '/') c = '_';
  }
  const auto dir = std::filesystem::temp_directory_path() / "zuvmeko_tests" /
                   program_invocation_short_name / name;
  // Without this, copy_file would throw on a picture left by an earlier run.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const std::string& picture : game_pictures) {
    std::filesystem::copy_file(std::filesystem::path(SOURCE_DIR "/game") / picture, dir / picture);
  }
  return dir;
}

}  // namespace pc::testing

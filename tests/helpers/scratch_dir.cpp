/*
 * Gives a test a directory named after its suite and itself, inside a folder named after the
 * binary and the process id. That folder's owner is a static made at the first ScratchDir call and
 * destroyed at process exit, which is when the clean-up runs. The read and write helpers work in
 * binary, so line ends stay as given.
 */
#include "tests/helpers/scratch_dir.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <system_error>

namespace pc::testing {
namespace {

// The folder of this process's scratch directories, removed at its end when every test passed.
class ProcessFolder {
 public:
  ProcessFolder()
      : unit_test_(*::testing::UnitTest::GetInstance()),
        path_(std::filesystem::temp_directory_path() / "zuvmeko_tests" /
              (std::string(program_invocation_short_name) + "_" +
               std::to_string(static_cast<long>(getpid())))) {}
  ~ProcessFolder() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!unit_test_.Failed()) std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }

 private:
  // Made before this folder, so still there when it goes.
  const ::testing::UnitTest& unit_test_;
  const std::filesystem::path path_;
};

}  // namespace

std::filesystem::path ScratchDir(const std::vector<std::string>& game_pictures) {
  static const ProcessFolder folder;
  const ::testing::UnitTest& unit_test = *::testing::UnitTest::GetInstance();
  // A suite must be running: outside one, current_test_suite() is null.
  std::string name = unit_test.current_test_suite()->name();
  if (const ::testing::TestInfo* test = unit_test.current_test_info()) {
    name += std::string(".") + test->name();
  }
  for (char& c : name) {
    // Parameterised names contain slashes, which would nest directories: Usage/RefusedTest becomes
    // Usage_RefusedTest.
    if (c == '/') c = '_';
  }
  const auto dir = folder.path() / name;
  // A second call within the same test also lands here and wipes what the first call's directory
  // held.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  for (const std::string& picture : game_pictures) {
    std::filesystem::copy_file(std::filesystem::path(SOURCE_DIR "/game") / picture, dir / picture);
  }
  return dir;
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace pc::testing

// What stands at a name and is not a regular file is refused, and left as it was: the Windows
// kinds, a folder and a device's name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/support/atomic_file.h"
#include "tests/helpers/scratch_dir.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

TEST(RefusedTargetTest, AFolderIsRefusedAndLeftAlone) {
  const fs::path folder = pc::testing::ScratchDir() / "folder";
  fs::create_directory(folder);
  std::string error;
  EXPECT_FALSE(WriteWholeFile(folder, "picture", &error));
  EXPECT_EQ(error, "it is a folder");
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST(RefusedTargetTest, ADeviceIsRefused) {
  for (const char* device : {"NUL", "CON"}) {
    std::string error;
    EXPECT_FALSE(WriteWholeFile(device, "picture", &error)) << device;
    EXPECT_EQ(ReplaceRefusal(device), "it is a device") << device;
  }
}

}  // namespace
}  // namespace pc

// Files written whole or not at all, and never over what is not a file of our own kind.
#include "platform/support/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/helpers/scratch_dir.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using pc::testing::ReadFile;

// The names in a folder that are not `keep`: a temporary left behind shows here.
int OthersIn(const fs::path& dir, const fs::path& keep) {
  int others = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    if (entry.path() != keep) ++others;
  }
  return others;
}

TEST(AtomicFileTest, WritesANewNameAndReplacesARegularFileLeavingNothingElse) {
  const fs::path dir = pc::testing::ScratchDir(), file = dir / "a file.txt";
  ASSERT_TRUE(WriteWholeFile(file, "first"));
  EXPECT_EQ(ReadFile(file), "first");
  ASSERT_TRUE(WriteWholeFile(file, "second"));
  EXPECT_EQ(ReadFile(file), "second");
  EXPECT_EQ(OthersIn(dir, file), 0);

  std::string error;
  EXPECT_FALSE(WriteWholeFile(dir / "no" / "x.txt", "lost", &error));
  EXPECT_EQ(error, "No such file or directory");
}

TEST(AtomicFileTest, AnUncommittedFileLeavesTheTargetAsItWas) {
  const fs::path dir = pc::testing::ScratchDir(), file = dir / "kept.txt";
  pc::testing::WriteFile(file, "before");
  std::string error;
  {
    std::unique_ptr<AtomicFile> out = AtomicFile::Create(file, error);
    ASSERT_TRUE(out) << error;
    ASSERT_TRUE(out->Write("half", error));
    EXPECT_TRUE(fs::exists(out->temporary()));
  }
  EXPECT_EQ(ReadFile(file), "before");
  EXPECT_EQ(OthersIn(dir, file), 0);
}

}  // namespace
}  // namespace pc

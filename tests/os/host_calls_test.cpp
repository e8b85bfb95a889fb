// The host calls that differ between systems, on whichever this build is for: the Windows build
// runs these under wine.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/command_line.h"
#include "platform/os/file_open.h"
#include "platform/os/file_replace.h"
#include "platform/os/path_text.h"
#include "platform/os/temporary_name.h"
#include "platform/os/user_folders.h"
#include "tests/helpers/scratch_dir.h"

namespace pc::os {
namespace {

using pc::testing::ReadFile;
using pc::testing::ScratchDir;
using pc::testing::WriteFile;

// Windows' own rename refuses an existing target: a second screenshot to one name would fail.
TEST(HostCalls, MovingOverAFileReplacesIt) {
  const auto dir = ScratchDir();
  WriteFile(dir / "shot.png", "old");
  WriteFile(dir / "new.part", "new");
  std::string error;
  ASSERT_TRUE(MoveOver(dir / "new.part", dir / "shot.png", error)) << error;
  EXPECT_EQ(ReadFile(dir / "shot.png"), "new");
  EXPECT_FALSE(std::filesystem::exists(dir / "new.part"));
  EXPECT_FALSE(MoveOver(dir / "gone.part", dir / "shot.png", error));
  EXPECT_FALSE(error.empty());
}

// A temporary is made only where nothing stands, under a name beside its target that another
// attempt does not share, and it is written as it is, with no line ends changed.
TEST(HostCalls, ATemporaryIsNewAndWrittenAsItIs) {
  const auto dir = ScratchDir();
  const auto target = dir / "record.txt";
  const auto first = TemporaryName(target, 0), second = TemporaryName(target, 1);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.parent_path(), dir);
  EXPECT_TRUE(first.filename().string().starts_with("record.txt.part-"));
  const int fd = CreateNewFile(first);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(WriteSome(fd, "1\n2\n"), 4);
  ASSERT_EQ(CloseFile(fd), 0);
  EXPECT_EQ(ReadFile(first), "1\n2\n");
  EXPECT_LT(CreateNewFile(first), 0);
}

// Names beyond ASCII: a player's folder may be called anything.
TEST(HostCalls, AFileWhoseNameIsBeyondAsciiIsRead) {
  const auto file = ScratchDir() / std::filesystem::path(u8"Zo\u00eb's picture.bmp");
  WriteFile(file, "BM");
  std::FILE* in = OpenToRead(file);
  ASSERT_NE(in, nullptr);
  char bytes[3] = {};
  EXPECT_EQ(std::fread(bytes, 1, 2, in), 2u);
  std::fclose(in);
  EXPECT_EQ(std::string(bytes), "BM");
}

// Names are carried as UTF-8 text: made into a path, a file of that name is written, and the
// folder's listing says the same text back. An argv of a test's own is taken as it stands.
TEST(HostCalls, NamesInAnyAlphabetGoIntoPathsAndComeBackTheSame) {
  const auto dir = ScratchDir();
  for (const std::string name :
       {"\xC5\x90 k\xC3\xA9pek", "\xCE\xA9 \xCE\xB5\xCE\xB9\xCE\xBA\xCF\x8C\xCE\xBD\xCE\xB1",
        "Zo\xC3\xAB \xF0\x9F\x8E\xAF.txt"}) {
    EXPECT_EQ(TextOf(PathOf(name)), name);
    std::FILE* out = OpenToWrite(dir / PathOf(name));
    ASSERT_NE(out, nullptr) << name;
    std::fclose(out);
    EXPECT_EQ(TextOf(std::filesystem::directory_iterator(dir)->path().filename()), name);
    std::filesystem::remove(dir / PathOf(name));
  }
  const char* const argv[] = {"pcrun", "\xC5\x90", "--dir"};
  EXPECT_EQ(Arguments(3, argv), (std::vector<std::string>{"\xC5\x90", "--dir"}));
}

TEST(HostCalls, TheProgramAndItsFoldersAreFound) {
  const auto self = ThisExecutable();
  EXPECT_TRUE(self.is_absolute()) << self;
  EXPECT_EQ(self.stem(), "os_tests");
  const auto game = InstalledGameFolder(self);
  EXPECT_TRUE(game.filename() == "game") << game;
  const auto settings = SettingsFolder();
  if (!settings.empty()) {
    EXPECT_TRUE(settings.is_absolute()) << settings;
    EXPECT_EQ(settings.filename(), "zuvmeko");
  }
}

}  // namespace
}  // namespace pc::os

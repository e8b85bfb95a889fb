// What the hosts share about their files and output: where the game's pictures are found, and a
// line a program leaves open ended at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/hosts/common/game_folder.h"
#include "platform/hosts/common/line_end_output.h"
#include "platform/os/user_folders.h"
#include "tests/helpers/scratch_dir.h"

namespace pc::host {
namespace {

// Installed, the binary finds the pictures where the host's layout puts them (<prefix>/bin/hunt:
// <prefix>/share/zuvmeko/game); else the source tree's game/ where the build has that fallback.
TEST(GameFolder, InstalledBesideTheBinaryElseTheSourceTree) {
  const auto prefix = pc::testing::ScratchDir();
  std::filesystem::create_directories(prefix / "bin");
  EXPECT_EQ(GameFolder(prefix / "bin" / "hunt"), std::filesystem::path(SOURCE_GAME_DIR));
  const std::filesystem::path installed = pc::os::InstalledGameFolder(prefix / "bin" / "hunt");
  std::filesystem::create_directories(installed);
  EXPECT_EQ(GameFolder(prefix / "bin" / "hunt"), installed.lexically_normal());
  EXPECT_FALSE(pc::os::ThisExecutable().empty());
}

TEST(LineEndOutput, EndsALineLeftOpenAndOnlyThat) {
  for (const auto& [text, shown] : {std::pair{"31", "31\n"}, std::pair{"hits\n", "hits\n"},
                                    std::pair{"", ""}, std::pair{"a\nb", "a\nb\n"}}) {
    std::ostringstream terminal;
    LineEndOutput out(terminal);
    out << text;
    out.EndOpenLine();
    EXPECT_EQ(terminal.str(), shown);
  }
}

}  // namespace
}  // namespace pc::host

// What stands at a name and is not a regular file is refused, and left as it was: the POSIX kinds.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/support/atomic_file.h"
#include "tests/helpers/scratch_dir.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

struct RefusedTarget {
  const char* kind;
  std::function<fs::path(const fs::path& dir)> make;  // makes it, and gives its name
  const char* refusal;
};

class RefusedTargetTest : public ::testing::TestWithParam<RefusedTarget> {};

// What stands at the name is refused with its kind, before and at the rename, and stays as it was.
TEST_P(RefusedTargetTest, IsRefusedAndLeftAlone) {
  const fs::path dir = pc::testing::ScratchDir();
  const fs::path target = GetParam().make(dir);
  struct stat before {};
  ASSERT_EQ(lstat(target.c_str(), &before), 0);

  std::string error;
  EXPECT_FALSE(WriteWholeFile(target, "picture", &error));
  EXPECT_EQ(error, GetParam().refusal);
  EXPECT_EQ(ReplaceRefusal(target), GetParam().refusal);

  // Made while a file was being written: the rename refuses it too.
  const fs::path late = dir / "late";
  std::unique_ptr<AtomicFile> out = AtomicFile::Create(late, error);
  ASSERT_TRUE(out) << error;
  fs::rename(target, late);
  EXPECT_FALSE(out->Commit(error));
  EXPECT_EQ(error, GetParam().refusal);
  fs::rename(late, target);

  struct stat after {};
  ASSERT_EQ(lstat(target.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
}

fs::path Socket(const fs::path& dir) {
  const fs::path name = dir / "socket";
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  name.string().copy(address.sun_path, sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
  return name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusedTargetTest,
    ::testing::Values(
        RefusedTarget{"folder",
                      [](const fs::path& dir) {
                        fs::create_directory(dir / "folder");
                        return dir / "folder";
                      },
                      "it is a folder"},
        RefusedTarget{"fifo",
                      [](const fs::path& dir) {
                        EXPECT_EQ(mkfifo((dir / "fifo").c_str(), 0666), 0);
                        return dir / "fifo";
                      },
                      "it is a FIFO"},
        RefusedTarget{"socket", Socket, "it is a socket"},
        RefusedTarget{"link",
                      [](const fs::path& dir) {
                        pc::testing::WriteFile(dir / "target.png", "theirs");
                        fs::create_symlink(dir / "target.png", dir / "link.png");
                        return dir / "link.png";
                      },
                      "it is a symbolic link"},
        // A link to a device, since making a device needs root: the link is what is refused.
        RefusedTarget{"device link",
                      [](const fs::path& dir) {
                        fs::create_symlink("/dev/null", dir / "null");
                        return dir / "null";
                      },
                      "it is a symbolic link"}),
    [](const auto& param) {
      std::string name = param.param.kind;
      std::erase(name, ' ');
      return name;
    });

TEST(AtomicFileTest, ADeviceIsRefused) {
  std::string error;
  EXPECT_FALSE(WriteWholeFile("/dev/null", "picture", &error));
  EXPECT_EQ(error, "it is a device");
  EXPECT_EQ(ReplaceRefusal("/dev/full"), "it is a device");
}

}  // namespace
}  // namespace pc

// DOS files: opening by name in the program's directory, exact reads, and the stop at a short one;
// the same for a directory on the disk and for a folder held in memory.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/parts/clock.h"
#include "platform/parts/console.h"
#include "tests/helpers/scratch_dir.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

namespace fs = std::filesystem;

const MemoryFolder kFiles{{{"MENU.bmp", "0123456789"}, {"sub/inner.bin", "xy"}}};

// Where the machine's files are: the disk, or memory.
enum class Held { OnDisk, InMemory };

// The files of kFiles in a directory of their own on the disk.
class DiskFolder {
 public:
  DiskFolder() {
    for (const auto& [name, bytes] : kFiles.files) {
      fs::create_directories((dir / name).parent_path());
      WriteFile(dir / name, bytes);
    }
  }

  const fs::path dir = ScratchDir();
};

class FilesTest : public ::testing::TestWithParam<Held> {
 protected:
  static MachineConfig In(const fs::path& dir, Held held) {
    MachineConfig config;
    config.dir = dir;
    if (held == Held::InMemory) config.folder = kFiles;
    return config;
  }

  DiskFolder disk_;
  RecordingBackend backend_;
  Machine m_{In(disk_.dir, GetParam()), backend_};
};

TEST_P(FilesTest, FindsFilesInTheProgramsDirectory) {
  const struct {
    const char* name;
    bool opens;
  } cases[] = {{"MENU.bmp", true},
               {"menu.bmp", true},  // DOS names ignore case
               {"sub/inner.bin", true},
               {"sub/INNER.BIN", true},
               {"missing.bmp", false},
               {"sub", false},
               {"", false}};
  for (const auto& c : cases) {
    File f;
    EXPECT_EQ(m_.files.Open(f, c.name), c.opens) << c.name;
    EXPECT_EQ(f.IsOpen(), c.opens) << c.name;
  }
}

// A machine with a folder in memory reads nothing from the disk, whatever the name.
TEST_P(FilesTest, AbsoluteNamesAreTakenAsTheyStand) {
  File f;
  EXPECT_EQ(m_.files.Open(f, (disk_.dir / "MENU.bmp").string()), GetParam() == Held::OnDisk);
}

TEST_P(FilesTest, ReadsExactlyAndChargesTheBytes) {
  File f;
  ASSERT_TRUE(m_.files.Open(f, "MENU.bmp"));
  std::vector<uint8_t> head(4), rest(6);
  const int64_t before = m_.clock.Now();
  m_.files.BlockRead(f, head);
  m_.files.BlockRead(f, rest);
  EXPECT_EQ(std::string(head.begin(), head.end()), "0123");
  EXPECT_EQ(std::string(rest.begin(), rest.end()), "456789");
  EXPECT_GE(m_.clock.Now() - before, 10 * 1'000);
  m_.files.Close(f);
  EXPECT_FALSE(f.IsOpen());
}

TEST_P(FilesTest, AShortReadIsTheStop100) {
  const int code = m_.Run([](Machine& m) {
    File f;
    ASSERT_TRUE(m.files.Open(f, "sub/inner.bin"));
    std::vector<uint8_t> buffer(3);
    m.files.BlockRead(f, buffer);
  });
  EXPECT_EQ(code, 100);
  EXPECT_EQ(m_.console.Transcript(), "Runtime error 100 at 0000:0064.\n");
}

INSTANTIATE_TEST_SUITE_P(Folders, FilesTest, ::testing::Values(Held::OnDisk, Held::InMemory),
                         [](const ::testing::TestParamInfo<Held>& param) {
                           return param.param == Held::OnDisk ? "OnDisk" : "InMemory";
                         });

}  // namespace
}  // namespace pc::testing

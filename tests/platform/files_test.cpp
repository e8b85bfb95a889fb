// DOS files: opening by name in the program's directory, exact reads, and the stop at a short one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/platform/platform_fixture.h"

namespace pc::testing {
namespace {

namespace fs = std::filesystem;

// Gives each test a directory with two small files and a machine that takes it as the program's
// directory. The process id in the name keeps test processes running at the same time apart.
class FilesTest : public ::testing::Test {
 protected:
  // Runs after the members are built, so the machine exists before its directory is filled. Files
  // need to be there only when they are opened.
  FilesTest() {
    fs::create_directories(dir_ / "sub");
    std::ofstream(dir_ / "MENU.bmp", std::ios::binary) << "0123456789";
    std::ofstream(dir_ / "sub" / "inner.bin", std::ios::binary) << "xy";
  }
  ~FilesTest() override { fs::remove_all(dir_); }

  static MachineConfig In(const fs::path& dir) {
    MachineConfig config;
    config.dir = dir;
    return config;
  }

  fs::path dir_ = fs::temp_directory_path() / ("platform_files_" + std::to_string(getpid()));
  RecordingBackend backend_;
  // Must stay below the directory and the backend: members are built in order of declaration, and
  // this one uses both.
  Machine m_{In(dir_), backend_};
};

struct OpenCase {
  const char* name;
  bool opens;
};

class OpenTest : public FilesTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(OpenTest, FindsFilesInTheProgramsDirectory) {
  File f;
  EXPECT_EQ(m_.files.Open(f, GetParam().name), GetParam().opens);
  // The handle must agree with the answer, so a failed open leaves it null.
  EXPECT_EQ(f.handle != nullptr, GetParam().opens);
}

// A directory is not a file to open, so sub fails although the name exists. Case is ignored in the
// file part of a path as well.
INSTANTIATE_TEST_SUITE_P(Names, OpenTest,
                         ::testing::Values(OpenCase{"MENU.bmp", true},
                                           OpenCase{"menu.bmp", true},  // DOS names ignore case
                                           OpenCase{"sub/inner.bin", true},
                                           OpenCase{"sub/INNER.BIN", true},
                                           OpenCase{"missing.bmp", false}, OpenCase{"sub", false},
                                           OpenCase{"", false}));

TEST_F(FilesTest, AbsoluteNamesAreTakenAsTheyStand) {
  File f;
  EXPECT_TRUE(m_.files.Open(f, (dir_ / "MENU.bmp").string()));
}

TEST_F(FilesTest, ReadsExactlyAndChargesTheBytes) {
  File f;
  ASSERT_TRUE(m_.files.Open(f, "MENU.bmp"));
  std::vector<uint8_t> head(4), rest(6);
  const int64_t before = m_.clock.Now();
  m_.files.BlockRead(f, head);
  m_.files.BlockRead(f, rest);
  EXPECT_EQ(std::string(head.begin(), head.end()), "0123");
  EXPECT_EQ(std::string(rest.begin(), rest.end()), "456789");
  // Ten bytes were read in two parts, and each must cost at least 1,000 ns of emulated time.
  EXPECT_GE(m_.clock.Now() - before, 10 * 1'000);
  m_.files.Close(f);
  EXPECT_EQ(f.handle, nullptr);
}

// The file holds two bytes and three are asked for. The stop ends the program inside BlockRead,
// and Run gives its code, 100, which the message shows as hex 64.
TEST_F(FilesTest, AShortReadIsTheStop100) {
  const int code = m_.Run([](Machine& m) {
    File f;
    ASSERT_TRUE(m.files.Open(f, "sub/inner.bin"));
    std::vector<uint8_t> buffer(3);
    m.files.BlockRead(f, buffer);
  });
  EXPECT_EQ(code, 100);
  EXPECT_EQ(m_.console.Transcript(), "Runtime error 100 at 0000:0064.\n");
}

}  // namespace
}  // namespace pc::testing

// What the live window tests need around them: the host's tools, shell commands with time limits,
// and pictures read back as RGB through ImageMagick.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace window_fixture {

inline bool HaveTool(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

// The tools missing for the tests that drive a window under Xvfb, or empty.
inline std::string MissingXvfbTools() {
  std::string missing;
  for (const char* tool : {"xvfb-run", "Xvfb", "xdotool", "import", "convert", "identify"}) {
    if (!HaveTool(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
  }
  return missing;
}

// Where xvfb-run starts looking for a free X server number: apart for each test process, so that
// tests run side by side do not race for the same one.
inline int FreeServerNumber() {
  return 100 + static_cast<int>(getpid() % 4000);
}

// A fresh folder for one test process's files: apart for each process, as ctest runs them side by
// side.
inline std::filesystem::path FreshDir(const std::string& name) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("window_tests_" + std::to_string(getpid())) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Runs a shell command and gives its exit status (or -1).
inline int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a program in a window on a fresh Xvfb display and plays the actions on it (see
// drive_window.sh); the driver's own output goes to driver.log in `out`.
inline int DriveWindow(const std::string& program, const std::string& title,
                       const std::filesystem::path& out, const std::string& actions,
                       const std::string& arguments = "") {
  std::ofstream(out / "actions.sh", std::ios::binary) << actions;
  return Shell("cd '" + out.string() + "' && SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -n " +
               std::to_string(FreeServerNumber()) + " -s '-screen 0 1600x1200x24' " +
               WINDOW_TEST_DIR "/drive_window.sh '" + program + "' '" + title + "' '" +
               out.string() + "' actions.sh " + arguments + " >driver.log 2>&1");
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A picture file as 8-bit RGB.
struct RgbPicture {
  int width = 0, height = 0;
  std::string rgb;

  std::array<uint8_t, 3> At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return {static_cast<uint8_t>(rgb[i]), static_cast<uint8_t>(rgb[i + 1]),
            static_cast<uint8_t>(rgb[i + 2])};
  }
};

inline RgbPicture ReadPicture(const std::filesystem::path& file) {
  RgbPicture p;
  const auto size = file.string() + ".size";
  const auto raw = file.string() + ".rgb";
  if (Shell("timeout 30 identify -format '%w %h' '" + file.string() + "' >'" + size + "'") != 0 ||
      Shell("timeout 30 convert '" + file.string() + "' -depth 8 rgb:'" + raw + "'") != 0) {
    return p;
  }
  std::ifstream(size) >> p.width >> p.height;
  p.rgb = ReadFile(raw);
  if (p.rgb.size() != static_cast<size_t>(p.width) * p.height * 3) p = {};
  return p;
}

// The window's replay record, a script for the runner, when it holds the shot line of the
// PrintScreen picture (so that replaying it writes that picture again); nullopt otherwise.
inline std::optional<std::string> ReplayScript(const std::filesystem::path& record,
                                               const std::string& picture) {
  std::string script = ReadFile(record);
  if (script.find("\nshot " + picture + "\n") == std::string::npos) return std::nullopt;
  return script;
}

// A suite that drives one program in a window once, in SetUpTestSuite, and whose tests look at what
// that left in out_: the captures, the program's output and exit code.
template <typename Suite>
class DrivenWindowSuite : public testing::Test {
 protected:
  // The captures are large: kept only when something failed, to look at.
  static void TearDownTestSuite() {
    if (!out_.empty() && !testing::UnitTest::GetInstance()->current_test_suite()->Failed()) {
      std::filesystem::remove_all(out_);
    }
  }

  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick missing: " << missing_;
    ASSERT_EQ(driver_status_, 0) << ReadFile(out_ / "driver.log");
    ASSERT_EQ(ReadFile(out_ / "exit.txt"), "0\n") << ReadFile(out_ / "stderr.txt");
  }

  static inline std::string missing_;
  static inline std::filesystem::path out_;
  static inline int driver_status_ = -1;
};

}  // namespace window_fixture

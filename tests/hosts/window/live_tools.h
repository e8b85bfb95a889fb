// What the live window tests need around them: the host's tools, shell commands with time limits,
// and pictures read back as RGB through ImageMagick.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "tests/helpers/scratch_dir.h"
#include "tests/helpers/shell.h"

namespace window_fixture {

using pc::testing::ReadFile;
using pc::testing::ScratchDir;
using pc::testing::Shell;
using pc::testing::WriteFile;

inline bool HaveTool(const std::string& name) {
  return Shell("command -v " + name + " >/dev/null 2>&1").code == 0;
}

// The tools missing for the tests that drive a window under Xvfb, or empty.
inline std::string MissingXvfbTools() {
  std::string missing;
  for (const char* tool :
       {"xvfb-run", "Xvfb", "xdotool", "xprop", "xwininfo", "import", "convert", "identify"}) {
    if (!HaveTool(tool)) missing += std::string(missing.empty() ? "" : ", ") + tool;
  }
  return missing;
}

// Where xvfb-run starts looking for a free X server number: apart for each test process, so that
// tests run side by side do not race for the same one.
inline int FreeServerNumber() {
  return 100 + static_cast<int>(getpid() % 4000);
}

// Runs a program in a window on a fresh Xvfb display and plays the actions on it (see
// drive_window.sh); the driver's own output goes to driver.log in `out`.
// With `window_manager`, Debian's openbox manages the display, as on a desktop.
inline int DriveWindow(const std::string& program, const std::string& title,
                       const std::filesystem::path& out, const std::string& actions,
                       const std::string& arguments = "", bool window_manager = false) {
  WriteFile(out / "actions.sh", actions);
  const std::string drive = WINDOW_TEST_DIR "/drive_window.sh '" + program + "' '" + title + "' '" +
                            out.string() + "' actions.sh " + arguments;
  const std::string run =
      window_manager
          ? "sh -c 'openbox --sm-disable >openbox.log 2>&1 & sleep 1; exec \"$0\" \"$@\"' " + drive
          : drive;
  return Shell("cd '" + out.string() + "' && SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -n " +
               std::to_string(FreeServerNumber()) + " -s '-screen 0 1600x1200x24' " + run +
               " >driver.log 2>&1")
      .code;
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
  const auto raw = file.string() + ".rgb";
  const auto size = Shell("timeout 30 identify -format '%w %h' '" + file.string() + "'");
  if (size.code != 0 ||
      Shell("timeout 30 convert '" + file.string() + "' -depth 8 rgb:'" + raw + "'").code != 0) {
    return p;
  }
  std::istringstream(size.out) >> p.width >> p.height;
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
  // For SetUpTestSuite: drives the program in a window once, when the tools are here; gives
  // whether it was driven.
  static bool Drive(const std::string& program, const std::string& title,
                    const std::string& actions, const std::string& arguments = "",
                    bool window_manager = false) {
    missing_ = MissingXvfbTools();
    if (window_manager && !HaveTool("openbox")) missing_ += " openbox";
    if (!missing_.empty()) return false;
    out_ = ScratchDir();
    driver_status_ = DriveWindow(program, title, out_, actions, arguments, window_manager);
    return true;
  }

  void SetUp() override {
    if (!missing_.empty()) {
      GTEST_SKIP() << "Xvfb, xdotool, ImageMagick or openbox missing: " << missing_;
    }
    ASSERT_EQ(driver_status_, 0) << ReadFile(out_ / "driver.log");
    ASSERT_EQ(ReadFile(out_ / "exit.txt"), "0\n") << ReadFile(out_ / "stderr.txt");
  }

  static inline std::string missing_;
  static inline std::filesystem::path out_;
  static inline int driver_status_ = -1;
};

}  // namespace window_fixture

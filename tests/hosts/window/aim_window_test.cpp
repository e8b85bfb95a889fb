// The practice program itself in a window under Xvfb, against pcrun: its logo at sample points, and
// a recorded practice replayed to the PrintScreen picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/hosts/common/picture_layout.h"
#include "tests/hosts/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

// Logo, space, the wipe, a practice length of 5, a few moves and a shot, PrintScreen, F12, then
// Escape twice to end.
constexpr const char* kActions = R"(
sleep 1
capture logo.png
press space
sleep 3
press 5 Return
settle
press Right Right Up space
settle
press Print
settle
press F12
settle
press Escape
sleep 1
press Escape
)";

class AimWindow : public DrivenWindowSuite<AimWindow> {
 protected:
  static void SetUpTestSuite() { Drive(AIM_PROGRAM, "aim", kActions); }

  // Runs pcrun on aim with a script in `dir`; gives its exit status.
  static int Pcrun(const fs::path& dir, const std::string& script, const std::string& options) {
    WriteFile(dir / "script.txt", script);
    return Shell("cd '" + dir.string() + "' && timeout 120 " PCRUN " aim --script script.txt " +
                 options + " >stdout.txt 2>stderr.txt")
        .code;
  }
};

TEST_F(AimWindow, LogoShowsAsTheRunnerShowsIt) {
  const fs::path dir = out_ / "logo";
  fs::create_directories(dir);
  Pcrun(dir, "until keywait\nshot logo.png\n", "--limit 3000");
  const RgbPicture window = ReadPicture(out_ / "logo.png");
  const RgbPicture shot = ReadPicture(dir / "logo.png");
  ASSERT_GT(window.width, 0);
  ASSERT_EQ(shot.width, 640) << ReadFile(dir / "stderr.txt");
  const auto picture = pc::host::PictureRect(window.width, window.height);
  int coloured = 0;
  for (int y = 2; y < 480; y += 12) {
    for (int x = 3; x < 640; x += 12) {
      const auto w = pc::host::ToWindow(picture, x, y);
      ASSERT_EQ(window.At(w.x, w.y), shot.At(x, y)) << "at " << x << "," << y;
      if (shot.At(x, y) != std::array<uint8_t, 3>{0, 0, 0}) ++coloured;
    }
  }
  EXPECT_GT(coloured, 100);  // the logo is there, not only a black screen
}

TEST_F(AimWindow, RecordedPracticeReplaysToThePrintScreenPicture) {
  const fs::path record = out_ / "aim-replay-001.txt";
  const fs::path shot = out_ / "aim-001.png";
  ASSERT_TRUE(fs::exists(record));
  ASSERT_TRUE(fs::exists(shot));
  const std::optional<std::string> replay = ReplayScript(record, "aim-001.png");
  ASSERT_TRUE(replay) << ReadFile(record);
  const std::string& script = *replay;
  const fs::path dir = out_ / "replay";
  fs::create_directories(dir);
  Pcrun(dir, script, "--limit 60000");
  ASSERT_TRUE(fs::exists(dir / "aim-001.png")) << ReadFile(dir / "stderr.txt") << script;
  EXPECT_EQ(ReadFile(dir / "aim-001.png"), ReadFile(shot)) << script;
}

}  // namespace
}  // namespace window_fixture

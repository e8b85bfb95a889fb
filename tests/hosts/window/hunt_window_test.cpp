// The game itself in a window under Xvfb, as a player meets it: fast forward through the title,
// pause in the menu, the pointer taken out of the window, one quick click on NEW GAME, PrintScreen
// and F12 into the folder it was started from, and the record replayed by pcrun.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/hosts/common/picture_layout.h"
#include "tests/hosts/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

// F9 held through the title; F8 twice around two captures; the pointer to the screen's corner,
// outside the window; a click on NEW GAME; PrintScreen and F12 in the hunt; Escape, a key, and
// the menu's exit with the closing's wait fast forwarded.
constexpr const char* kActions = R"(
xdotool keydown F9
sleep 1
xdotool getwindowname "$WID" >fast-name.txt
capture fast.png
xdotool keyup F9
sleep 0.5
press F8
sleep 0.3
xdotool getwindowname "$WID" >paused-name.txt
capture paused-1.png
sleep 2
capture paused-2.png
press F8
settle
xdotool mousemove 3 3
sleep 1.2
xdotool getmouselocation --shell >outside.txt
point 540 194
sleep 0.3
xdotool click 1
sleep 2
press Print
settle
press F12
settle
press Escape
sleep 1
press space
sleep 1.5
press e
xdotool keydown F9
sleep 2
xdotool keyup F9
)";

class HuntWindow : public DrivenWindowSuite<HuntWindow> {
 protected:
  static void SetUpTestSuite() { Drive(HUNT_PROGRAM, "hunt", kActions, "--clock 12:00:30.00"); }

  // Runs pcrun on hunt with the game's pictures and a script, in `dir`; gives its exit status. The
  // limit is far: held in the menu, fast forward runs hours of its Delays in a second.
  static int Pcrun(const fs::path& dir, const std::string& script) {
    WriteFile(dir / "script.txt", script);
    return Shell("cd '" + dir.string() +
                 "' && timeout 120 " PCRUN " hunt --dir " SOURCE_DIR
                 "/game --script script.txt --limit 100000000 >stdout.txt 2>stderr.txt")
        .code;
  }

  // The share of a grid of screen points where the window shows what the shot shows.
  static double SameShare(const RgbPicture& window, const RgbPicture& shot, int max_x) {
    const auto picture = pc::host::PictureRect(window.width, window.height);
    int same = 0, all = 0;
    for (int y = 4; y < 480; y += 16) {
      for (int x = 4; x < max_x; x += 16) {
        const auto w = pc::host::ToWindow(picture, x, y);
        same += window.At(w.x, w.y) == shot.At(x, y);
        ++all;
      }
    }
    return static_cast<double>(same) / all;
  }
};

TEST_F(HuntWindow, FastForwardPassesTheTitleInASecond) {
  EXPECT_EQ(ReadFile(out_ / "fast-name.txt"), "ZUVMEKO - hunt (fast)\n");
  const fs::path dir = out_ / "menu";
  fs::create_directories(dir);
  Pcrun(dir, "until delay 500\nshot menu.png\nclose\n");
  const RgbPicture window = ReadPicture(out_ / "fast.png");
  const RgbPicture menu = ReadPicture(dir / "menu.png");
  ASSERT_GT(window.width, 0);
  ASSERT_EQ(menu.width, 640) << ReadFile(dir / "stderr.txt");
  // The menu's picture, left of its column, stands still: the crosshair is all that may differ.
  EXPECT_GT(SameShare(window, menu, 440), 0.95);
}

TEST_F(HuntWindow, PauseHoldsThePictureAndTheClock) {
  EXPECT_EQ(ReadFile(out_ / "paused-name.txt"), "ZUVMEKO - hunt (paused)\n");
  const RgbPicture first = ReadPicture(out_ / "paused-1.png");
  ASSERT_GT(first.width, 0);
  // The menu's ellipse changes every half second while the clock runs.
  EXPECT_EQ(first.rgb, ReadPicture(out_ / "paused-2.png").rgb);
}

TEST_F(HuntWindow, ThePointerLeftOutsideTheWindowStaysThere) {
  EXPECT_EQ(ReadFile(out_ / "outside.txt").substr(0, 8), "X=3\nY=3\n");
}

TEST_F(HuntWindow, OneQuickClickOnNewGameStartsAHunt) {
  // The hunt's first seconds are black but for its intro; the menu is colour all over.
  const RgbPicture shot = ReadPicture(out_ / "hunt-001.png");
  ASSERT_EQ(shot.width, 640);
  int lit = 0, all = 0;
  for (int y = 0; y < 480; y += 8) {
    for (int x = 0; x < 640; x += 8) {
      lit += shot.At(x, y) != std::array<uint8_t, 3>{0, 0, 0};
      ++all;
    }
  }
  EXPECT_LT(lit, all / 5);
}

TEST_F(HuntWindow, FilesGoToTheStartingFolderAndTheReplayRemakesTheScreenshot) {
  EXPECT_FALSE(fs::exists(SOURCE_DIR "/game/hunt-001.png"));
  const fs::path record = out_ / "hunt-replay-001.txt";
  ASSERT_TRUE(fs::exists(record));
  const std::optional<std::string> replay = ReplayScript(record, "hunt-001.png");
  ASSERT_TRUE(replay) << ReadFile(record);
  const fs::path dir = out_ / "replay";
  fs::create_directories(dir);
  Pcrun(dir, *replay + "close\n");
  ASSERT_TRUE(fs::exists(dir / "hunt-001.png")) << ReadFile(dir / "stderr.txt") << *replay;
  EXPECT_EQ(ReadFile(dir / "hunt-001.png"), ReadFile(out_ / "hunt-001.png")) << *replay;
}

// The start second, left without a line end by the game, gets one when the program ends.
TEST_F(HuntWindow, TheConsoleEndsWithALineEnd) {
  const std::string out = ReadFile(out_ / "stdout.txt");
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back(), '\n');
  EXPECT_EQ(out.find('\n'), out.size() - 1) << out;
}

// Xvfb, unless told otherwise, resets when its last client leaves: the look at the display before
// SDL's video must leave it no moment to, or SDL finds it resetting and the game has no window.
// Alone on such a server, hunt opens its window every time.
TEST(BareXvfb, HuntOpensItsWindowEveryTime) {
  if (const std::string missing = MissingXvfbTools(); !missing.empty()) {
    GTEST_SKIP() << "Xvfb missing: " << missing;
  }
  const fs::path out = ScratchDir();
  const std::string runs = "for i in 1 2 3 4 5; do SDL_AUDIODRIVER=dummy timeout 3 '" HUNT_PROGRAM
                           "' --clock 12:00:30.00 >/dev/null 2>>'" +
                           (out / "stderr.txt").string() + "'; done";
  Shell("timeout 60 xvfb-run -a -n " + std::to_string(FreeServerNumber()) +
        " -s '-screen 0 800x600x24' sh -c \"" + runs + "\"");
  const std::string said = ReadFile(out / "stderr.txt");
  EXPECT_EQ(said.find("no display"), std::string::npos) << said;
}

}  // namespace
}  // namespace window_fixture

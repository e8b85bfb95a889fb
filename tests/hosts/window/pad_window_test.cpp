// hunt and aim in a real window under Xvfb, each played by SDL's virtual gamepad to its tally and
// out: hunt from the title through a hunt, aim from the logo through its length, chosen with the
// D-pad, and a practice; the gamepad's screenshot and record (Back with X, Y) taken at the tally,
// and the record replayed by pcrun to the same picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/hosts/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

// Fast forward through the title (Back and the right shoulder held), the stick to NEW GAME and A
// on it, the hunt's opening fast forwarded, a blue and a green beam, Start to the tally, its
// screenshot and record, X to end it, and Start in the menu to the closing, fast forwarded.
constexpr const char* kPlan = R"(1 button back 1
0.1 button rightshoulder 1
1.2 button rightshoulder 0
0 button back 0
0.8 axis leftx 32767
0.22 axis leftx 0
0 axis lefty -16384
0.9 axis lefty 0
0.3 button a 1
0.1 button a 0
0.3 button back 1
0.1 button rightshoulder 1
0.6 button rightshoulder 0
0 button back 0
1.5 button a 1
0.3 button a 0
1 button b 1
0.3 button b 0
1 button dpleft 1
0.1 button dpleft 0
0.3 button start 1
0.1 button start 0
4.5 button back 1
0.1 button x 1
0.1 button x 0
0.4 button y 1
0.1 button y 0
0 button back 0
0.4 button x 1
0.1 button x 0
1 button start 1
0.1 button start 0
0.3 button back 1
0.1 button rightshoulder 1
3 button rightshoulder 0
0 button back 0
)";

// Space at the logo, the wipe fast forwarded, the length stepped to 319 (up twice, left once) and
// shown in the title and over the picture, A typing it; the crosshair moved and a shot, Start to
// the tally (once the shot's beam has played), its screenshot and record, and Start again to end.
constexpr const char* kAimPlan = R"(1 button a 1
0.1 button a 0
0.2 button back 1
0.1 button rightshoulder 1
1 button rightshoulder 0
0 button back 0
0.5 button dpup 1
0.1 button dpup 0
0.1 button dpup 1
0.1 button dpup 0
0.1 button dpleft 1
0.1 button dpleft 0
2 button a 1
0.1 button a 0
0.5 button dpright 1
0.1 button dpright 0
0.2 button dpup 1
0.1 button dpup 0
0.2 button a 1
0.1 button a 0
0.5 button start 1
0.1 button start 0
4 button back 1
0.1 button x 1
0.1 button x 0
0.4 button y 1
0.1 button y 0
0 button back 0
0.4 button start 1
0.1 button start 0
)";

// Drives `program` by the gamepad's `plan`, and takes the window's title at `title_at` seconds.
template <typename Suite>
class PadSuite : public DrivenWindowSuite<Suite> {
 protected:
  static void DriveByPad(const std::string& program, const std::string& plan, double title_at) {
    const fs::path plan_file = ScratchDir().parent_path() / (program + "-pad-plan.txt");
    WriteFile(plan_file, plan);
    DrivenWindowSuite<Suite>::Drive(
        PAD_FIXTURE, program,
        "sleep " + std::to_string(title_at) +
            "\nxdotool getwindowname \"$WID\" >title.txt\ncapture title.png\n",
        program + " " + plan_file.string() + " " SOURCE_DIR "/game");
  }

  // The record's script replayed by pcrun: whether it painted the window's screenshot.
  void ReplaysToTheScreenshot(const std::string& program, const std::string& replay) {
    const fs::path& out = DrivenWindowSuite<Suite>::out_;
    const fs::path dir = out / "replayed";
    fs::create_directories(dir);
    WriteFile(dir / "script.txt", replay + "close\n");
    Shell("cd '" + dir.string() + "' && timeout 120 " PCRUN " " + program +
          " --dir " SOURCE_DIR
          "/game --script script.txt --limit 100000000 >stdout.txt 2>stderr.txt");
    const std::string shot = program + "-001.png";
    ASSERT_TRUE(fs::exists(dir / shot)) << ReadFile(dir / "stderr.txt");
    EXPECT_EQ(ReadFile(dir / shot), ReadFile(out / shot));
  }
};

class PadHunt : public PadSuite<PadHunt> {
 protected:
  static void SetUpTestSuite() { DriveByPad("hunt", kPlan, 25); }
};

class PadAim : public PadSuite<PadAim> {
 protected:
  static void SetUpTestSuite() { DriveByPad("aim", kAimPlan, 3.7); }
};

TEST_F(PadHunt, AHuntPlayedByGamepadReplaysInPcrunToItsScreenshot) {
  const fs::path record = out_ / "hunt-replay-001.txt";
  const std::optional<std::string> replay = ReplayScript(record, "hunt-001.png");
  ASSERT_TRUE(replay) << ReadFile(record) << ReadFile(out_ / "stderr.txt");
  // The stick's moves, A's and B's buttons and the d-pad's arrow are in the record as the mouse's
  // and the keyboard's.
  for (const char* line : {"\nmouse ", "\nbuttons 1\n", "\nbuttons 0\n", "\nbuttons 2\n",
                           "\nkey #0\nkey #75\n", "\nkey #27\n"}) {
    EXPECT_NE(replay->find(line), std::string::npos) << line << *replay;
  }
  // The screenshot is the tally's: its green words on black.
  const RgbPicture tally = ReadPicture(out_ / "hunt-001.png");
  int green = 0;
  for (int y = 0; y < tally.height; ++y) {
    for (int x = 0; x < tally.width; ++x) green += tally.At(x, y)[1] > 100 ? 1 : 0;
  }
  EXPECT_GT(green, 100);
  ReplaysToTheScreenshot("hunt", *replay);
}

TEST_F(PadAim, APracticeWithItsLengthChosenByGamepadReplaysInPcrunToItsScreenshot) {
  // The title showed the length being chosen, and A typed it as its digits and Enter.
  EXPECT_NE(ReadFile(out_ / "title.txt").find("aim: the practice's length 319: D-pad"),
            std::string::npos)
      << ReadFile(out_ / "title.txt");
  // and so did the line over the picture's foot, white on black, where the practice draws nothing.
  const RgbPicture window = ReadPicture(out_ / "title.png");
  int white = 0;
  for (int y = window.height * 19 / 20; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) white += window.At(x, y)[0] > 200 ? 1 : 0;
  }
  EXPECT_GT(white, 100);
  const fs::path record = out_ / "aim-replay-001.txt";
  const std::optional<std::string> replay = ReplayScript(record, "aim-001.png");
  ASSERT_TRUE(replay) << ReadFile(record) << ReadFile(out_ / "stderr.txt");
  EXPECT_NE(replay->find("\nkey #51\nkey #49\nkey #57\nkey #13\n"), std::string::npos) << *replay;
  // The screenshot is the tally's, on the text screen.
  EXPECT_EQ(ReadPicture(out_ / "aim-001.png").height, 400);
  ReplaysToTheScreenshot("aim", *replay);
}

}  // namespace
}  // namespace window_fixture

// hunt in a real window under Xvfb, played by SDL's virtual gamepad from the title through a hunt
// to its tally and out by the menu's Escape; the gamepad's screenshot and record (Back with X, Y)
// taken at the tally, and the record replayed by pcrun to the same picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/hosts/window/live_tools.h"

namespace window_fixture {
namespace {

namespace fs = std::filesystem;

// Fast forward through the title (Back and the right shoulder held), the stick to NEW GAME and A
// on it, a blue and a green beam, Start to the tally, its screenshot and record, X to end it, and
// Start in the menu to the closing, fast forwarded.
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
2 button a 1
0.3 button a 0
0.3 button b 1
0.2 button b 0
0.3 button dpleft 1
0.1 button dpleft 0
0.3 button start 1
0.1 button start 0
1 button back 1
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

class PadWindow : public DrivenWindowSuite<PadWindow> {
 protected:
  static void SetUpTestSuite() {
    const fs::path plan = ScratchDir().parent_path() / "pad-plan.txt";
    WriteFile(plan, kPlan);
    Drive(PAD_FIXTURE, "hunt", "sleep 15\n", plan.string() + " " SOURCE_DIR "/game");
  }
};

TEST_F(PadWindow, AHuntPlayedByGamepadReplaysInPcrunToItsScreenshot) {
  const fs::path record = out_ / "hunt-replay-001.txt";
  const std::optional<std::string> replay = ReplayScript(record, "hunt-001.png");
  ASSERT_TRUE(replay) << ReadFile(record) << ReadFile(out_ / "stderr.txt");
  // The stick's moves, A's and B's buttons and the d-pad's arrow are in the record as the mouse's
  // and the keyboard's.
  for (const char* line :
       {"\nmouse ", "\nbuttons 1\n", "\nbuttons 2\n", "\nkey #0\nkey #75\n", "\nkey #27\n"}) {
    EXPECT_NE(replay->find(line), std::string::npos) << line << *replay;
  }
  const fs::path dir = out_ / "replayed";
  fs::create_directories(dir);
  WriteFile(dir / "script.txt", *replay + "close\n");
  Shell("cd '" + dir.string() +
        "' && timeout 120 " PCRUN " hunt --dir " SOURCE_DIR
        "/game --script script.txt --limit 100000000 >stdout.txt 2>stderr.txt");
  ASSERT_TRUE(fs::exists(dir / "hunt-001.png")) << ReadFile(dir / "stderr.txt");
  EXPECT_EQ(ReadFile(dir / "hunt-001.png"), ReadFile(out_ / "hunt-001.png"));
}

}  // namespace
}  // namespace window_fixture

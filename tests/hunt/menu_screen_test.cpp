#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/parts/video.h"
#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

// The game's pictures, with a menu picture of one colour so that what the menu leaves shows.
RunOptions PlainMenu() {
  const auto dir = ScratchDir({"ZUVMEKO.bmp", "s1.bmp", "s2.bmp", "s3.bmp", "s4.bmp", "kvp.bmp"});
  WritePicture(dir / "menu.bmp", 640, 480, 7);
  RunOptions options;
  options.dir = dir;
  return options;
}

struct EntryCase {
  const char* before;  // script from the first menu pass's wait to the menu entry to look at
  int16_t cross_x, cross_y;
  bool blank_square;  // the first move leaves the blank square at the entry place
};

class MenuEntryTest : public testing::TestWithParam<EntryCase> {};

// The crosshair is drawn once on the cleared screen at 320 - BlastRadius, 240 - BlastRadius, so
// the first move puts a blank square back onto the picture there.
TEST_P(MenuEntryTest, PlacesTheCrosshairFromTheBlastRadius) {
  const EntryCase& c = GetParam();
  const std::string to_entry = std::string(kToMenu) + c.before;
  HuntRun at_entry(to_entry + std::string(kClose), PlainMenu());
  EXPECT_EQ(at_entry.state().CrossX, c.cross_x);
  EXPECT_EQ(at_entry.state().CrossY, c.cross_y);

  HuntRun moved(to_entry + std::string(kNextPass) + std::string(kClose), PlainMenu());
  EXPECT_EQ(moved.state().CrossX, 312);
  EXPECT_EQ(moved.state().CrossY, 232);
  int blank = 0;
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < 450; ++x) {
      const bool on_crosshair = x >= 312 && x <= 328 && y >= 232 && y <= 248;
      if (!on_crosshair && moved.Pixel(x, y) == 0) ++blank;
    }
  }
  if (c.blank_square) {
    // 17 x 17 less the part that the crosshair at 312, 232 covers.
    EXPECT_EQ(blank, 17 * 17 - 16 * 16);
    for (int i = 0; i < 17; ++i) {
      EXPECT_EQ(moved.Pixel(c.cross_x + i, c.cross_y), 0);
      EXPECT_EQ(moved.Pixel(c.cross_x, c.cross_y + i), 0);
    }
  } else {
    EXPECT_EQ(blank, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, MenuEntryTest,
    testing::Values(
        // After start-up the title left BlastRadius at 9.
        EntryCase{"", 311, 231, true},
        // After a hunt whose intro left it at -303, below the screen.
        EntryCase{"key n\nuntil keywait\nkey esc\nuntil keywait\nkey x\nuntil delay 500\n", 623,
                  543, false}));

struct EllipsePass {
  int16_t target_y, target_visible, ellipse_colour;
  uint16_t fill_colour;
  uint8_t middle;  // the screen inside the ellipse drawn in this pass
};

// Two whole cycles: the radius shrinks 45 ... 2 and grows 3 ... 44, and each growing pass sets the
// fill colour drawn at random on it; before the first growing phase the panel's cyan stays.
TEST(MenuEllipse, ShrinksAndGrowsInColoursDrawnOnGrowingPasses) {
  std::vector<EllipsePass> passes;
  HuntRun run(std::string(kToMenu) + "wait 88000\n" + std::string(kClose), PlainMenu(),
              [&](pc::YieldReason why, uint32_t ms, const hunt::GameState& s, pc::Machine& m) {
                if (why != pc::YieldReason::DelayBegins || ms != 500) return;
                passes.push_back({s.TargetY, s.TargetVisible, s.EllipseColour,
                                  m.graph.state().fill_colour, m.video.Pixel(530, 60)});
              });
  ASSERT_GE(passes.size(), 173u);

  std::vector<int16_t> drawn;
  for (int cycle = 0; cycle < 3; ++cycle) {
    for (int16_t r = 45; r >= 2; --r) drawn.push_back(r);
    for (int16_t r = 3; r <= 44; ++r) drawn.push_back(r);
  }
  uint16_t fill = 3;
  for (size_t k = 0; k + 1 < passes.size() && k < 172; ++k) {
    const EllipsePass& pass = passes[k];
    SCOPED_TRACE("pass " + std::to_string(k + 1));
    EXPECT_EQ(pass.middle, fill);
    // What the next pass draws.
    EXPECT_EQ(pass.target_y, drawn[k + 1]);
    // The pass that reaches 45 ends the growing phase and still sets the colour.
    const bool growing = drawn[k + 1] > drawn[k];
    EXPECT_EQ(pass.target_visible, growing && drawn[k + 1] != 45 ? 1 : 0);
    if (growing) fill = static_cast<uint16_t>(pass.ellipse_colour);
    EXPECT_EQ(pass.fill_colour, fill);
  }
}

// The second draw happens only for a 1: over many passes 1 turns up far less often than the
// other colours.
TEST(MenuEllipse, ColourOneIsDrawnAgain) {
  std::vector<int> seen(16, 0);
  HuntRun run(std::string(kToMenu) + "wait 400000\n" + std::string(kClose), PlainMenu(),
              [&](pc::YieldReason why, uint32_t ms, const hunt::GameState& s, pc::Machine&) {
                if (why == pc::YieldReason::DelayBegins && ms == 500) ++seen[s.EllipseColour & 15];
              });
  int others = 0;
  for (int c = 0; c < 16; ++c) {
    if (c != 1) others += seen[c];
  }
  EXPECT_LT(seen[1] * 15 * 4, others);
}

TEST(MenuClosing, PaintsTheScreenBlackFromTheOutsideAndEndsWithZero) {
  std::vector<uint8_t> at_wait;
  HuntRun run(std::string(kToMenu) + "key e\n", {},
              [&](pc::YieldReason why, uint32_t ms, const hunt::GameState&, pc::Machine& m) {
                if (why == pc::YieldReason::DelayBegins && ms == 5000) {
                  at_wait.assign(m.video.pixels.begin(), m.video.pixels.end());
                }
              });
  EXPECT_EQ(run.exit_code(), 0);
  EXPECT_FALSE(run.limit_reached());
  EXPECT_FALSE(run.machine().graph.IsOpen());
  EXPECT_EQ(run.state().ClosingRadius, -1);
  EXPECT_EQ(run.state().LoopStep, 400);
  ASSERT_EQ(at_wait.size(), static_cast<size_t>(pc::kScreenWidth * pc::kScreenHeight));
  EXPECT_EQ(std::count(at_wait.begin(), at_wait.end(), 0), static_cast<long>(at_wait.size()));
}

}  // namespace
}  // namespace hunt_test

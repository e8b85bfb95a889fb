#include <gtest/gtest.h>

#include <string>

#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

// Monster pictures all of the key colour: their blocks are black, so a hunt's screen holds only
// the crosshair, its copies and the blasts.
RunOptions BlackMonsters(bool mouse = true) {
  const auto dir = ScratchDir({"ZUVMEKO.bmp", "menu.bmp", "kvp.bmp"});
  for (const char* name : {"s1.bmp", "s2.bmp", "s3.bmp", "s4.bmp"}) {
    WritePicture(dir / name, 150, 100, 0);
  }
  RunOptions options;
  options.dir = dir;
  options.mouse = mouse;
  return options;
}

int Lit(const HuntRun& run, int x1, int y1, int x2, int y2) {
  int lit = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) lit += run.Pixel(x, y) != 0 ? 1 : 0;
  }
  return lit;
}

int LitOnScreen(const HuntRun& run) {
  return Lit(run, 0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1);
}

// The pixels that a shown crosshair lights on black.
int CrosshairPixels() {
  HuntRun run(ToHunt() + MouseTo(100, 100) + std::string(kClose), BlackMonsters());
  return Lit(run, 100, 100, 116, 116);
}

struct ToggleCase {
  const char* keys;
  int16_t cross_x, cross_y;
  uint16_t start_second;  // 30 at start-up, 1 more a pass
  int crosshairs;         // shown or left as copies
};

class CrosshairToggleTest : public testing::TestWithParam<ToggleCase> {};

// The hunt starts with the crosshair hidden; a key that does not move it toggles it, a key that
// moves it leaves it hidden at the new place and a copy behind if it was hidden before. An arrow
// key is two codes and two passes, and moves it once.
TEST_P(CrosshairToggleTest, FollowsTheKeys) {
  const ToggleCase& c = GetParam();
  std::string script = ToHunt();
  if (*c.keys != '\0') script += Press(c.keys);
  HuntRun run(script + std::string(kClose), BlackMonsters());
  EXPECT_EQ(run.state().CrossX, c.cross_x);
  EXPECT_EQ(run.state().CrossY, c.cross_y);
  EXPECT_EQ(run.state().StartSecond, c.start_second);
  EXPECT_EQ(LitOnScreen(run), c.crosshairs * CrosshairPixels());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CrosshairToggleTest,
    testing::Values(ToggleCase{"", 312, 232, 31, 0}, ToggleCase{"x", 312, 232, 32, 1},
                    ToggleCase{"x x", 312, 232, 33, 0}, ToggleCase{"m", 312, 232, 32, 1},
                    ToggleCase{"space", 312, 232, 32, 1}, ToggleCase{"right", 332, 232, 33, 0},
                    ToggleCase{"M", 332, 232, 32, 1}, ToggleCase{"left", 292, 232, 33, 0},
                    ToggleCase{"K", 292, 232, 32, 1}, ToggleCase{"up", 312, 212, 33, 0},
                    ToggleCase{"H", 312, 212, 32, 1}, ToggleCase{"down", 312, 252, 33, 0},
                    ToggleCase{"P", 312, 252, 32, 1}, ToggleCase{"M M", 352, 232, 33, 2},
                    ToggleCase{"x M", 332, 232, 33, 0}));

// The first mouse move of a hunt puts back a square holding the hidden crosshair: an opaque copy
// on black at the screen centre, the same as the crosshair shown at its new place.
TEST(CrosshairMove, LeavesACopyAtTheCentre) {
  HuntRun run(ToHunt() + MouseTo(100, 100) + std::string(kClose), BlackMonsters());
  EXPECT_EQ(LitOnScreen(run), 2 * CrosshairPixels());
  for (int y = 0; y < 17; ++y) {
    for (int x = 0; x < 17; ++x)
      EXPECT_EQ(run.Pixel(312 + x, 232 + y), run.Pixel(100 + x, 100 + y));
  }
}

// Without a mouse the keys move the crosshair without bound. A square that does not fit on the
// screen is neither drawn nor put back, and the crosshair shows again when it comes back.
TEST(CrosshairMove, OffTheScreenNothingIsDrawn) {
  std::string away;
  for (int i = 0; i < 16; ++i) away += Press("K");
  HuntRun off(ToHunt() + away + Press("x") + std::string(kClose), BlackMonsters(false));
  EXPECT_EQ(off.state().CrossX, -8);
  EXPECT_EQ(Lit(off, 0, 232, 8, 248), 0);

  std::string back;
  for (int i = 0; i < 40; ++i) back += Press("K");
  for (int i = 0; i < 40; ++i) back += Press("M");
  HuntRun returned(ToHunt() + back + Press("x") + std::string(kClose), BlackMonsters(false));
  EXPECT_EQ(returned.state().CrossX, 312);
  EXPECT_EQ(returned.exit_code(), 0);
  // Shown again at the centre, over the copy that the first move left there: the two cancel.
  EXPECT_EQ(Lit(returned, 312, 232, 328, 248), 0);
}

}  // namespace
}  // namespace hunt_test

#include <gtest/gtest.h>

#include <string>

#include "tests/aim/practice_run.h"

namespace aim_test {
namespace {

struct KeyCase {
  const char* keys;
  int16_t aim_x, aim_y, radius_x, radius_y, colour;
};

class PracticeKeyTest : public testing::TestWithParam<KeyCase> {};

TEST_P(PracticeKeyTest, ChangesTheCrosshair) {
  PracticeRun run(Answer("0") + Press(GetParam().keys) + EndPractice() + std::string(kClose));
  ASSERT_EQ(run.exit_code(), 0);
  const aim::PracticeState& p = run.state();
  EXPECT_EQ(p.AimX, GetParam().aim_x);
  EXPECT_EQ(p.AimY, GetParam().aim_y);
  EXPECT_EQ(p.AimRadiusX, GetParam().radius_x);
  EXPECT_EQ(p.AimRadiusY, GetParam().radius_y);
  EXPECT_EQ(p.AimColour, GetParam().colour);
}

// The plain characters with the extended keys' scan codes act as those keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, PracticeKeyTest,
    testing::Values(KeyCase{"up", 320, 225, 40, 20, 9}, KeyCase{"H", 320, 225, 40, 20, 9},
                    KeyCase{"down", 320, 255, 40, 20, 9}, KeyCase{"P", 320, 255, 40, 20, 9},
                    KeyCase{"left", 305, 240, 40, 20, 9}, KeyCase{"K", 305, 240, 40, 20, 9},
                    KeyCase{"right", 335, 240, 40, 20, 9}, KeyCase{"M", 335, 240, 40, 20, 9},
                    KeyCase{"f1", 320, 240, 45, 20, 9}, KeyCase{";", 320, 240, 45, 20, 9},
                    KeyCase{"f2", 320, 240, 35, 20, 9}, KeyCase{"<", 320, 240, 35, 20, 9},
                    KeyCase{"f3", 320, 240, 40, 21, 9}, KeyCase{"=", 320, 240, 40, 21, 9},
                    KeyCase{"f4", 320, 240, 40, 19, 9}, KeyCase{">", 320, 240, 40, 19, 9},
                    KeyCase{"f5", 320, 240, 40, 20, 10}, KeyCase{"?", 320, 240, 40, 20, 10},
                    KeyCase{"f6", 320, 240, 40, 20, 10}, KeyCase{"#64", 320, 240, 40, 20, 10},
                    KeyCase{"f6 f6 f5", 320, 240, 40, 20, 12},
                    KeyCase{"h p k m x f7 enter", 320, 240, 40, 20, 9},
                    KeyCase{"f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4 f4",
                            320, 240, 40, -2, 9}));

TEST(PracticeKeys, TheCrosshairGoesOffTheScreenWithoutLimitAndComesBack) {
  std::string keys;
  for (int i = 0; i < 40; ++i) keys += "left up ";
  PracticeRun away(Answer("0") + Press(keys) + std::string(kClose));
  ASSERT_EQ(away.exit_code(), 0);
  EXPECT_EQ(away.state().AimX, 320 - 600);
  EXPECT_EQ(away.state().AimY, 240 - 600);

  for (int i = 0; i < 40; ++i) keys += "right down ";
  PracticeRun back(Answer("0") + Press(keys) + Press("x") + std::string(kClose));
  ASSERT_EQ(back.exit_code(), 0);
  EXPECT_EQ(back.state().AimX, 320);
  EXPECT_EQ(back.state().AimY, 240);
  EXPECT_EQ(back.Pixel(320, 217), 9);
}

// The board is drawn before the key takes effect: a change shows at the next key press.
struct BoardCase {
  const char* key;
  int x, y;          // a point of the crosshair before the key, off it after
  int new_x, new_y;  // a point of the crosshair after the key
  uint8_t new_colour;
};

class BoardTest : public testing::TestWithParam<BoardCase> {};

TEST_P(BoardTest, ShowsTheStateFromBeforeTheKey) {
  const BoardCase& c = GetParam();
  PracticeRun before(Answer("0") + Press(c.key) + std::string(kClose));
  ASSERT_EQ(before.exit_code(), 0);
  EXPECT_EQ(before.Pixel(c.x, c.y), 9);

  PracticeRun after(Answer("0") + Press(c.key) + Press("x") + std::string(kClose));
  ASSERT_EQ(after.exit_code(), 0);
  EXPECT_EQ(after.Pixel(c.new_x, c.new_y), c.new_colour);
  if (c.x != c.new_x || c.y != c.new_y) {
    EXPECT_EQ(after.Pixel(c.x, c.y), 0);
  }
}

// (320, 217) lies on the vertical line of the crosshair at its start, (364, 240) on the
// horizontal one, just inside its end at 320 + 40 + 5.
INSTANTIATE_TEST_SUITE_P(Keys, BoardTest,
                         testing::Values(BoardCase{"right", 320, 217, 335, 217, 9},
                                         BoardCase{"f2", 364, 240, 359, 240, 9},
                                         BoardCase{"f5", 320, 217, 320, 217, 10},
                                         BoardCase{"f6", 320, 217, 320, 217, 10}));

}  // namespace
}  // namespace aim_test

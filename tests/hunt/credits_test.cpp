#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/parts/heap.h"
#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

// From the menu's first pass into the credits, at their first look for a key.
std::string ToCredits() {
  return std::string(kToMenu) + "key c\nuntil delay 1000\nuntil keywait\n";
}

// The game's pictures with a credits picture of one colour: the card's letters show in 7 XOR 15.
RunOptions PlainCredits(bool mouse = true) {
  const auto dir = ScratchDir({"ZUVMEKO.bmp", "s1.bmp", "s2.bmp", "s3.bmp", "s4.bmp", "menu.bmp"});
  WritePicture(dir / "kvp.bmp", 640, 480, 7);
  RunOptions options;
  options.dir = dir;
  options.mouse = mouse;
  options.limit_ms = 60'000;
  return options;
}

// The rectangle that the card's letters cover.
struct Box {
  int left = pc::kScreenWidth, top = pc::kScreenHeight, right = -1, bottom = -1;
};

Box Letters(const HuntRun& run) {
  Box box;
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      if (run.Pixel(x, y) != (7 ^ 15)) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

struct CardCase {
  const char* actions;
  bool mouse;
  int dx, dy;  // the card's move from 312, 232
};

class CardMoveTest : public testing::TestWithParam<CardCase> {};

// The card follows the pointer, its reference point 8 right of and below its corner, and the
// arrow keys (or the letters with their codes) move it by one pixel.
TEST_P(CardMoveTest, FollowsTheMouseAndTheKeys) {
  const CardCase& c = GetParam();
  HuntRun start(ToCredits() + std::string(kClose), PlainCredits(c.mouse));
  const Box from = Letters(start);
  ASSERT_GT(from.right, from.left);
  ASSERT_GE(from.left, 312);

  HuntRun run(ToCredits() + c.actions + std::string(kClose), PlainCredits(c.mouse));
  const Box to = Letters(run);
  EXPECT_EQ(to.left - from.left, c.dx);
  EXPECT_EQ(to.top - from.top, c.dy);
  EXPECT_EQ(to.right - from.right, c.dx);
  EXPECT_EQ(to.bottom - from.bottom, c.dy);
}

INSTANTIATE_TEST_SUITE_P(Moves, CardMoveTest,
                         testing::Values(CardCase{"mouse 100 100\nuntil keywait\n", true, -220,
                                                  -140},
                                         CardCase{"mouse 600 450\nuntil keywait\n", true, 250, 180},
                                         CardCase{"key up\nuntil keywait\n", true, 0, -1},
                                         CardCase{"key H\nuntil keywait\n", true, 0, -1},
                                         CardCase{"key down down\nuntil keywait\n", true, 0, 2},
                                         CardCase{"key P\nuntil keywait\n", true, 0, 1},
                                         CardCase{"key left\nuntil keywait\n", true, -1, 0},
                                         CardCase{"key K\nuntil keywait\n", true, -1, 0},
                                         CardCase{"key right M\nuntil keywait\n", true, 2, 0},
                                         CardCase{"key x h p\nuntil keywait\n", true, 0, 0},
                                         CardCase{"key up left\nuntil keywait\n", false, -1, -1},
                                         // Without a mouse the pointer stays where the keys set it.
                                         CardCase{"mouse 100 100\nuntil keywait\n", false, 0, 0}));

struct EndCase {
  const char* action;
  bool mouse;
  bool ends;
};

class CreditsEndTest : public testing::TestWithParam<EndCase> {};

// Only the left button alone or Escape ends the credits; the menu's wait then comes.
TEST_P(CreditsEndTest, EndsOnTheLeftButtonOrEscape) {
  const EndCase& c = GetParam();
  HuntRun run(ToCredits() + c.action + "\nuntil delay 500\n" + std::string(kClose),
              PlainCredits(c.mouse));
  EXPECT_EQ(run.limit_reached(), !c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, CreditsEndTest,
    testing::Values(EndCase{"buttons 1", true, true}, EndCase{"buttons 2", true, false},
                    EndCase{"buttons 3", true, false}, EndCase{"key esc", true, true},
                    EndCase{"key esc", false, true}, EndCase{"key x enter space", true, false},
                    EndCase{"buttons 1", false, false}));

// The card's two blocks are given back: any number of visits takes no more heap than one.
TEST(CreditsHeap, AHundredVisitsTakeNoMoreThanOne) {
  const std::string visit = "key c\nuntil delay 1000\nuntil keywait\nkey esc\nuntil delay 500\n";
  auto heap_after = [&](int visits, size_t& most) {
    std::string script(kToMenu);
    for (int i = 0; i < visits; ++i) script += visit;
    most = 0;
    HuntRun run(script + std::string(kClose), {},
                [&](pc::YieldReason, uint32_t, const hunt::GameState&, pc::Machine& m) {
                  most = std::max(most, m.heap.Used());
                });
    EXPECT_FALSE(run.limit_reached());
    return run.machine().heap.Used();
  };
  size_t most_none = 0, most_one = 0, most_hundred = 0;
  const size_t none = heap_after(0, most_none);
  EXPECT_EQ(heap_after(1, most_one), none);
  EXPECT_EQ(heap_after(100, most_hundred), none);
  EXPECT_GT(most_one, none);
  EXPECT_EQ(most_hundred, most_one);
}

}  // namespace
}  // namespace hunt_test

// The disc routines on their own, on a machine with its display open: the hit test's square, the
// remembered horizontal alignment, and where and when discs are placed.
#include <gtest/gtest.h>

#include "aim/program.h"
#include "platform/graph/graph.h"
#include "platform/hosts/headless/session.h"
#include "platform/parts/clock.h"
#include "platform/parts/video.h"

namespace aim_test {
namespace {

// The disc routines and the variables they work on, reached as the program reaches them.
class DiscRoutines : public aim::Practice {
 public:
  using Practice::CheckDiscHit;
  using Practice::Practice;
  using Practice::SpawnDisc;
  using PracticeState::AimX;
  using PracticeState::AimY;
  using PracticeState::DiscShown;
  using PracticeState::DiscX;
  using PracticeState::DiscXInRange;
  using PracticeState::DiscY;
  using PracticeState::HitTally;
};

// Gives each test its own headless machine with graphics open. The solid fill in colour 4 is what
// the drawing test later reads back from a disc's centre.
class DiscTest : public testing::Test {
 protected:
  DiscTest() : session_({}, {}), practice_(session_.machine()) {
    int16_t driver = pc::Detect, mode = 0;
    session_.machine().graph.InitGraph(driver, mode, "");
    session_.machine().graph.SetFillStyle(pc::SolidFill, 4);
  }

  // Sets the variables only and draws nothing. The alignment is cleared, so that no earlier shot
  // helps the next one.
  void ShowDiscAt(int16_t x, int16_t y) {
    practice_.DiscShown = 1;
    practice_.DiscXInRange = 0;
    practice_.DiscX = x;
    practice_.DiscY = y;
  }
  void ShootFrom(int16_t x, int16_t y) {
    practice_.AimX = x;
    practice_.AimY = y;
    practice_.CheckDiscHit();
  }
  // The seed comes from the time of day: let a hundredth of a second pass between attempts.
  void SpawnAfterAHundredth() {
    session_.machine().clock.Advance(10'000'000);
    practice_.SpawnDisc();
  }

  // Declared before `practice_`, which is constructed from this session's machine.
  pc::headless::Session session_;
  DiscRoutines practice_;
};

// The aim's offset from the disc's centre, and whether a shot from there hits.
struct ShotCase {
  int dx, dy;
  bool hit;
};

class HitSquareTest : public DiscTest, public testing::WithParamInterface<ShotCase> {};

TEST_P(HitSquareTest, HitsStrictlyWithin20PixelsOnBothAxes) {
  ShowDiscAt(300, 200);
  ShootFrom(static_cast<int16_t>(300 + GetParam().dx), static_cast<int16_t>(200 + GetParam().dy));
  EXPECT_EQ(practice_.HitTally, GetParam().hit ? 1 : 0);
  EXPECT_EQ(practice_.DiscShown, GetParam().hit ? 0 : 1);
}

// The cases stand on both sides of the edge: 19 hits and 20 misses, in either direction and on
// each axis alone.
INSTANTIATE_TEST_SUITE_P(Offsets, HitSquareTest,
                         testing::Values(ShotCase{0, 0, true}, ShotCase{19, 19, true},
                                         ShotCase{-19, -19, true}, ShotCase{19, -19, true},
                                         ShotCase{20, 0, false}, ShotCase{-20, 0, false},
                                         ShotCase{0, 20, false}, ShotCase{0, -20, false},
                                         ShotCase{20, 20, false}));

TEST_F(DiscTest, NoDiscNoHit) {
  ShootFrom(0, 0);
  EXPECT_EQ(practice_.HitTally, 0);
  EXPECT_EQ(practice_.DiscXInRange, 0);
}

// The second shot has the same aim as the first, so a tally of 2 would mean that the hit disc was
// still there.
TEST_F(DiscTest, AHitDiscIsGoneForTheNextShot) {
  ShowDiscAt(300, 200);
  ShootFrom(300, 200);
  ShootFrom(300, 200);
  EXPECT_EQ(practice_.HitTally, 1);
}

TEST_F(DiscTest, AShotBesideTheDiscCountsAfterAnEarlierShotPassedTheHorizontalTest) {
  ShowDiscAt(300, 200);
  // 10 pixels off across but 100 off down: a miss that still leaves the alignment set.
  ShootFrom(310, 100);
  EXPECT_EQ(practice_.HitTally, 0);
  EXPECT_EQ(practice_.DiscXInRange, 1);
  // 200 pixels off across but 10 off down: it hits only through the alignment remembered from the
  // first shot, and the hit clears it.
  ShootFrom(500, 210);
  EXPECT_EQ(practice_.HitTally, 1);
  EXPECT_EQ(practice_.DiscXInRange, 0);
}

TEST_F(DiscTest, ANewDiscForgetsTheAlignment) {
  practice_.DiscXInRange = 1;
  while (practice_.DiscShown == 0) SpawnAfterAHundredth();
  EXPECT_EQ(practice_.DiscXInRange, 0);
  // Exactly level with the disc but 100 pixels beside it, so only a leftover alignment could make
  // this a hit.
  ShootFrom(static_cast<int16_t>(practice_.DiscX + 100), practice_.DiscY);
  EXPECT_EQ(practice_.HitTally, 0);
}

TEST_F(DiscTest, NoDiscIsPlacedWhileOneIsShown) {
  // Both coordinates lie below the range in which discs are placed, so any placement in the 200
  // attempts would show as a change.
  ShowDiscAt(-7, -9);
  practice_.DiscXInRange = 1;
  for (int i = 0; i < 200; ++i) SpawnAfterAHundredth();
  EXPECT_EQ(practice_.DiscX, -7);
  EXPECT_EQ(practice_.DiscY, -9);
  EXPECT_EQ(practice_.DiscXInRange, 1);
}

TEST_F(DiscTest, DiscsAppearAboutOnceInFourAttemptsWithinTheirRange) {
  int placed = 0;
  constexpr int kAttempts = 2000;
  for (int i = 0; i < kAttempts; ++i) {
    // A disc still shown would block the next attempt, so it is removed first and every attempt
    // counts.
    practice_.DiscShown = 0;
    SpawnAfterAHundredth();
    if (practice_.DiscShown == 0) continue;
    ++placed;
    ASSERT_GE(practice_.DiscX, 0);
    ASSERT_LE(practice_.DiscX, 629);
    ASSERT_GE(practice_.DiscY, 0);
    ASSERT_LE(practice_.DiscY, 469);
  }
  // One in four of 2000 would be 500; the limits of 250 and 750 leave wide room for chance.
  EXPECT_GT(placed, kAttempts / 8);
  EXPECT_LT(placed, kAttempts * 3 / 8);
}

TEST_F(DiscTest, ANewDiscIsDrawnAtOnceRedInsideAndOutlinedInTheDrawingColour) {
  session_.machine().graph.SetColor(9);
  while (practice_.DiscShown == 0) SpawnAfterAHundredth();
  const int x = practice_.DiscX, y = practice_.DiscY;
  EXPECT_EQ(session_.machine().video.Pixel(x, y), 4);
  // Reads the outline 20 pixels left of the centre, or right of it when the left point would fall
  // off the screen: a disc at x = 5 is read at 25.
  const int edge_x = x >= 20 ? x - 20 : x + 20;
  EXPECT_EQ(session_.machine().video.Pixel(edge_x, y), 9);
}

}  // namespace
}  // namespace aim_test

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/parts/speaker.h"
#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

struct HitCase {
  int dx, dy;  // the crosshair's corner from the monster's
  int buttons;
  bool hit;
  int16_t score;
};

class MouseHitTest : public testing::TestWithParam<HitCase> {};

// A shot by a mouse button is tested at once. The window is strict on both sides, and a hit is
// worth more the closer the crosshair's corner is to the monster's: 22 to 198.
TEST_P(MouseHitTest, ScoresByCloseness) {
  const HitCase& c = GetParam();
  const Place p = MonsterAfter(ToHunt());
  ASSERT_GE(p.x + c.dx + 8, 12) << "the pointer cannot reach the place";
  ASSERT_GE(p.y + c.dy + 8, 12) << "the pointer cannot reach the place";
  HuntRun run(ToHunt() + MouseShot(p.x + c.dx, p.y + c.dy, c.buttons) + std::string(kClose));
  const hunt::GameState& s = run.state();
  EXPECT_EQ(s.HitCount, c.hit ? 1 : 0);
  EXPECT_EQ(s.Score, c.score);
  EXPECT_EQ(s.BlastActive, c.hit ? 1 : 0);
  // A hit takes the monster away and the blast step in the same cycle shows the next one.
  EXPECT_EQ(s.ShownCount, c.hit ? 2 : 1);
  if (c.hit) {
    EXPECT_EQ(s.ScoreDX, 100 - c.dx);
    EXPECT_EQ(s.ScoreDY, 100 - c.dy);
    EXPECT_EQ(s.BlastX, p.x + c.dx);
    EXPECT_EQ(s.BlastY, p.y + c.dy);
  }
}

INSTANTIATE_TEST_SUITE_P(Closeness, MouseHitTest,
                         testing::Values(HitCase{1, 1, 1, true, 198}, HitCase{99, 79, 1, true, 22},
                                         HitCase{50, 40, 1, true, 110},
                                         HitCase{50, 40, 2, true, 110}, HitCase{0, 40, 1, false, 0},
                                         HitCase{100, 40, 1, false, 0}, HitCase{50, 0, 1, false, 0},
                                         HitCase{50, 80, 1, false, 0},
                                         HitCase{50, 40, 3, false, 0}));

TEST(Blast, GrowsOneStepACycleToFiftyAndEnds) {
  const Place p = MonsterAfter(ToHunt());
  std::vector<int16_t> radii;
  bool hit = false;
  HuntRun run(ToHunt() + MouseShot(p.x + 20, p.y + 20, 1) + "wait 3000\n" + std::string(kClose), {},
              [&](pc::YieldReason why, uint32_t, const hunt::GameState& s, pc::Machine&) {
                if (why != pc::YieldReason::KeyWait) return;
                if (s.HitCount == 1) hit = true;
                if (hit && (radii.empty() || s.BlastActive == 1 || radii.back() != 0)) {
                  radii.push_back(s.BlastActive == 1 ? s.BlastRadius : 0);
                }
              });
  ASSERT_EQ(radii.size(), 50u);
  for (int16_t r = 1; r <= 49; ++r) EXPECT_EQ(radii[static_cast<size_t>(r - 1)], r);
  EXPECT_EQ(radii[49], 0);
  EXPECT_EQ(run.state().BlastActive, 0);
  EXPECT_EQ(run.state().BlastRadius, 0);
  // The last circle, radius 50 about the aiming point at the hit, in colour 4.
  EXPECT_EQ(run.Pixel(p.x + 20 + 8 + 50, p.y + 20 + 8), 4);
  EXPECT_EQ(run.machine().speaker.Tone(), 0);
}

struct KeyShotCase {
  const char* shot;   // the key that fires
  std::string after;  // what happens before the next key
  const char* next;   // the next key
  int16_t hits;
};

class KeyShotTest : public testing::TestWithParam<KeyShotCase> {};

// A shot by key is tested when the next key is read, at the crosshair's place then.
TEST_P(KeyShotTest, IsTestedAtTheNextKey) {
  const KeyShotCase& c = GetParam();
  const Place p = MonsterAfter(ToHunt());
  const std::string aimed = ToHunt() + MouseTo(p.x + 50, p.y + 40) + Press(c.shot);
  HuntRun fired(aimed + std::string(kClose));
  EXPECT_EQ(fired.state().HitCount, 0);
  EXPECT_EQ(fired.state().ShotFired, 1);

  std::string after = c.after;
  if (after == "away") after = MouseTo(p.x + 50, p.y + 140);
  HuntRun tested(aimed + after + Press(c.next) + std::string(kClose));
  EXPECT_EQ(tested.state().HitCount, c.hits);
  EXPECT_EQ(tested.state().ShotFired, 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyShotTest,
                         testing::Values(KeyShotCase{"space", "", "x", 1},
                                         KeyShotCase{"m", "", "x", 1},
                                         KeyShotCase{"m", "", "esc", 1},
                                         KeyShotCase{"space", "away", "x", 0},
                                         KeyShotCase{"m", "away", "esc", 0}));

struct AlignmentCase {
  bool aligned_first;  // a miss straight below the monster first
  int16_t hits, score_dx;
};

class AlignmentTest : public testing::TestWithParam<AlignmentCase> {};

// A miss that passes the horizontal test is remembered: a later shot at the right height but
// beside the monster hits, with a negative ScoreDX that takes the score down.
TEST_P(AlignmentTest, IsRememberedUntilAHit) {
  const Place p = MonsterAfter(ToHunt());
  std::string script = ToHunt();
  if (GetParam().aligned_first) script += MouseShot(p.x + 50, p.y + 90, 1);
  HuntRun run(script + MouseShot(p.x + 150, p.y + 40, 1) + std::string(kClose));
  EXPECT_EQ(run.state().HitCount, GetParam().hits);
  if (GetParam().hits == 1) {
    EXPECT_EQ(run.state().ScoreDX, GetParam().score_dx);
    EXPECT_EQ(run.state().Score, GetParam().score_dx + 60);
    EXPECT_EQ(run.state().XInRange, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, AlignmentTest,
                         testing::Values(AlignmentCase{true, 1, -50}, AlignmentCase{false, 0, 0}));

struct TallyCase {
  const char* name;
  int dx, dy;  // a mouse shot, none when dx is 0
  const char* shown;
  const char* hits;
  const char* score;
};

class TallyTest : public testing::TestWithParam<TallyCase> {};

// ESC shows the monsters shown and hit on one line, the text below, and the score alone at the
// top-left corner, all in colour 2; nothing else.
TEST_P(TallyTest, ShowsTheThreeNumbersAndTheScore) {
  const TallyCase& c = GetParam();
  const Place p = MonsterAfter(ToHunt());
  std::string script = ToHunt();
  if (c.dx != 0) script += MouseShot(p.x + 50, p.y + 90, 1) + MouseShot(p.x + c.dx, p.y + c.dy, 1);
  HuntRun run(script + Press("esc") + std::string(kClose));
  const ScreenPixels expected = Reference([&](Painter& d) {
    d.SetColor(2);
    d.OutTextXY(309, 240, c.shown);
    d.OutTextXY(320, 240, " szornyb\x8Bl ");
    d.OutTextXY(411, 240, c.hits);
    d.OutTextXY(305, 250, " tal\xA0lt\xA0l el!");
    d.OutTextXY(0, 0, c.score);
  });
  EXPECT_EQ(DifferingPixels(run, expected, 0, 0, pc::kScreenWidth - 1, pc::kScreenHeight - 1), 0);
  EXPECT_EQ(run.state().NumberText, c.score);
  EXPECT_EQ(run.state().TargetVisible, 0);
}

INSTANTIATE_TEST_SUITE_P(Tallies, TallyTest,
                         testing::Values(TallyCase{"NoHit", 0, 0, "1", "0", "0"},
                                         TallyCase{"OneHit", 150, 40, "2", "1", "10"},
                                         TallyCase{"NegativeScore", 200, 40, "2", "1", "-40"}),
                         [](const testing::TestParamInfo<TallyCase>& param) {
                           return std::string(param.param.name);
                         });

struct TallyKeyCase {
  const char* key;
  Next next;
};

class TallyKeyTest : public testing::TestWithParam<TallyKeyCase> {};

// The key that ends the tally stays in the buffer and is the menu's first key.
TEST_P(TallyKeyTest, BecomesTheMenusFirstKey) {
  bool tally_seen = false;
  std::vector<uint32_t> delays;
  HuntRun run(
      ToHunt() + Press("esc") + "key " + GetParam().key + "\nwait 20000\n" + std::string(kClose),
      {}, [&](pc::YieldReason why, uint32_t ms, const hunt::GameState& s, pc::Machine&) {
        if (why == pc::YieldReason::KeyWait && !s.NumberText.empty()) tally_seen = true;
        if (tally_seen && why == pc::YieldReason::DelayBegins) delays.push_back(ms);
      });
  ASSERT_FALSE(delays.empty());
  EXPECT_EQ(delays.front(), 500u);
  EXPECT_EQ(NextFrom({delays.begin() + 1, delays.end()}), GetParam().next);
  EXPECT_EQ(run.exit_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, TallyKeyTest,
                         testing::Values(TallyKeyCase{"n", Next::Hunt},
                                         TallyKeyCase{"e", Next::Closing},
                                         TallyKeyCase{"esc", Next::Closing},
                                         TallyKeyCase{"c", Next::Credits},
                                         TallyKeyCase{"x", Next::Menu}));

// With the start second at 1, the top of the second pass makes it 3: three hits by mouse and then
// a key end the program through the closing; two hits do not.
TEST(StartSecond, MeetingHitCountEndsTheProgram) {
  RunOptions options;
  options.limit_ms = 120'000;
  std::string script = "clock 12:00:01.00\n" + ToHunt();
  for (int hit = 1; hit <= 3; ++hit) {
    const Place p = MonsterAfter(script, options);
    script += MouseShot(p.x + 30, p.y + 30, 1);
    HuntRun run(script + Press("x") + "wait 20000\n" + std::string(kClose), options);
    EXPECT_EQ(run.state().HitCount, hit);
    EXPECT_EQ(run.state().StartSecond, 3);
    EXPECT_EQ(run.machine().graph.IsOpen(), hit != 3) << hit << " hits";
    EXPECT_EQ(run.exit_code(), 0);
  }
}

}  // namespace
}  // namespace hunt_test

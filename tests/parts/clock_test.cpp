// The emulated clock: the time of day, Delay, and the random numbers seeded from it.
#include "platform/parts/clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/hosts/headless/null_backend.h"
#include "platform/parts/keyboard.h"
#include "platform/parts/random.h"
#include "tests/parts/platform_fixture.h"

namespace pc::testing {
namespace {

// Time here moves only when a test advances the clock or a program's calls cost something, so
// results can be checked to the nanosecond or within a narrow margin. The time of day is the
// configured start plus that emulated time, cut to hundredths of a second. Delay, scripted waits
// and Randomize all rest on the same clock, and the tests follow it through each of them.
struct TimeCase {
  TimeOfDay start;
  int64_t after_ns;
  TimeOfDay shown;
};

class TimeOfDayTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(TimeOfDayTest, IsTheStartPlusTheEmulatedTime) {
  MachineConfig config;
  config.start_time = GetParam().start;
  headless::NullBackend backend;
  Machine m(config, backend);
  m.clock.Advance(GetParam().after_ns);
  EXPECT_EQ(m.clock.TimeOfDayNow(), GetParam().shown);
}

// The cases sit on the edges: 9,999,999 ns is one short of a hundredth and shows nothing, 99
// hundredths carry into the seconds, the last hundredth of the day wraps to midnight, and a full
// day of 86,400 s shows the start again.
INSTANTIATE_TEST_SUITE_P(
    Times, TimeOfDayTest,
    ::testing::Values(TimeCase{{12, 0, 30, 0}, 0, {12, 0, 30, 0}},
                      TimeCase{{12, 0, 30, 0}, 9'999'999, {12, 0, 30, 0}},
                      TimeCase{{12, 0, 30, 0}, 10'000'000, {12, 0, 30, 1}},
                      TimeCase{{12, 0, 30, 99}, 10'000'000, {12, 0, 31, 0}},
                      TimeCase{{12, 59, 59, 50}, 500'000'000, {13, 0, 0, 0}},
                      TimeCase{{23, 59, 59, 99}, 10'000'000, {0, 0, 0, 0}},
                      TimeCase{{8, 15, 0, 0}, 3'600'000'000'000, {9, 15, 0, 0}},
                      TimeCase{{8, 15, 0, 0}, 86'400'000'000'000, {8, 15, 0, 0}}));

TEST(DelayTest, AdvancesTheClockByItsMilliseconds) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  Program p(m);
  const int64_t before = m.clock.Now();
  p.Delay(250);
  const int64_t took = m.clock.Now() - before;
  EXPECT_GE(took, 250'000'000);
  // The margin of 100 µs leaves room for what the call itself costs.
  EXPECT_LT(took, 250'100'000);
  EXPECT_EQ(backend.Count(YieldReason::DelayBegins), 1);
  EXPECT_EQ(backend.Count(YieldReason::Delaying), 250);
  // The milliseconds of a Delay reach the backend as Delaying, not as Tick, so they are not
  // counted twice.
  EXPECT_EQ(backend.Count(YieldReason::Tick), 0);
  EXPECT_EQ(backend.turns.front().ms, 250u);
}

TEST(DelayTest, UntilDelayActsAtTheStartOfThatDelay) {
  // The second "until delay 250" must wait for a new Delay of 250, not match the one that released
  // the first. Nothing reads the keys, so they pile up: none after Delay(100), one after the first
  // Delay(250), two after the second.
  ScriptedRun run("until delay 250\nkey x\nuntil delay 250\nkey y");
  std::vector<int> waiting;
  run.Run([&](Program& p) {
    p.Delay(100);
    waiting.push_back(static_cast<int>(p.machine().keyboard.Waiting()));
    p.Delay(250);
    waiting.push_back(static_cast<int>(p.machine().keyboard.Waiting()));
    p.Delay(25);
    p.Delay(250);
    waiting.push_back(static_cast<int>(p.machine().keyboard.Waiting()));
  });
  EXPECT_EQ(waiting, (std::vector<int>{0, 1, 2}));
}

TEST(DelayTest, AWaitEndsToTheNanosecond) {
  ScriptedRun run("wait 12.345678\nkey a");
  run.Run([](Program& p) {
    // The loop ends because KeyPressed itself costs time and so brings the scripted key nearer.
    while (!p.KeyPressed()) {
    }
    const int64_t now = p.machine().clock.Now();
    EXPECT_GE(now, 12'345'678);
    // One turn of the loop may overshoot the moment, so up to 100 µs is allowed.
    EXPECT_LT(now, 12'345'678 + 100'000);
  });
}

TEST(RandomTest, RandomizeRepeatsWithinAHundredth) {
  RecordingBackend backend;
  Machine m(MachineConfig{}, backend);
  Program p(m);
  const auto draws = [&] {
    p.Randomize();
    std::vector<uint16_t> d;
    for (int i = 0; i < 5; ++i) d.push_back(p.Random(1000));
    return d;
  };
  // At 20 ms the hundredths show 2. At 25 ms they still do, so the seed and the draws repeat; past
  // 30 ms they show 3 and the draws differ.
  m.clock.Advance(20'000'000);  // at a hundredth's start
  const auto first = draws();
  m.clock.Advance(5'000'000);
  EXPECT_EQ(m.clock.TimeOfDayNow().hundredths, 2);
  EXPECT_EQ(draws(), first);
  m.clock.Advance(5'000'000);
  EXPECT_NE(draws(), first);
}

TEST(RandomTest, DrawsStayInRange) {
  headless::NullBackend backend;
  Machine m(MachineConfig{}, backend);
  RandomGenerator& random = m.random;
  random.Seed(TimeOfDay{12, 0, 30, 0});
  std::vector<int> seen(7, 0);
  for (int i = 0; i < 7000; ++i) {
    const uint16_t r = random.Next(7);
    ASSERT_LT(r, 7);
    ++seen[r];
  }
  // 7000 draws over 7 values average 1000 each; the fixed seed makes the counts the same on every
  // run.
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_EQ(random.Next(0), 0);
}

TEST(RandomTest, TheGeneratorIsTheRuntimesLinearCongruence) {
  headless::NullBackend backend;
  Machine m(MachineConfig{}, backend);
  RandomGenerator& random = m.random;
  random.seed = 0;
  EXPECT_EQ(random.Next(100), 0);  // seed 1
  // The new seed is seed * 134775813 + 1, and the draw is the upper half of seed * range:
  // 134775814 * 100 / 2^32 is 3.1, giving 3. A remainder by 100 would give 14.
  EXPECT_EQ(random.Next(100), 3);  // seed 134775814
  EXPECT_EQ(random.seed, 134775814u);
  random.seed = 0xFFFFFFFF;
  random.Next(2);
  // The unsigned product wraps at 2^32, as the generator must.
  EXPECT_EQ(random.seed, 0xFFFFFFFFu * 134775813u + 1u);
}

TEST(GetTimeTest, ReadsTheClock) {
  MachineConfig config;
  config.start_time = {8, 15, 0, 0};
  ScriptedRun run("", 5'000, config);
  run.Run([](Program& p) {
    p.Delay(1234);
    uint16_t h = 0, m = 0, s = 0, c = 0;
    p.GetTime(h, m, s, c);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(m, 15);
    EXPECT_EQ(s, 1);
    // 1234 ms are 1 s and 23 hundredths; the remaining 4 ms are dropped.
    EXPECT_EQ(c, 23);
  });
}

}  // namespace
}  // namespace pc::testing

#include "platform/hosts/common/real_time_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/hosts/common/pacing.h"
#include "platform/machine/costs.h"
#include "platform/parts/clock.h"
#include "platform/parts/keyboard.h"

namespace pc::host {
namespace {

constexpr int64_t kMs = 1'000'000;
constexpr int64_t kStart = 1000 * kMs;

// A host on a clock of its own that moves only while it waits, under a machine infinitely fast:
// keys arrive at set host times and are read at the next pump, or end a wait that may be woken.
class FakeHost final : public Backend, public RealTimeHost {
 public:
  struct Waited {
    int64_t at, ns;
    bool wake;
    int64_t emulated;
  };

  void Yield(Machine& m, YieldReason why, uint32_t ms) override {
    core.Turn(m, why, ms, next_turns_);
  }
  bool OpenDisplay(Machine&) override { return true; }
  void ToneChanged(int64_t, uint16_t) override {}

  int64_t Now() override { return now; }
  void Pump(Machine&) override {
    while (!keys.empty() && keys.front().first <= now) {
      input.queue().Key(keys.front().second, keys.front().first);
      keys.erase(keys.begin());
    }
  }
  void Wait(Machine& m, int64_t ns, bool wake) override {
    waits.push_back({now, ns, wake, m.clock.Now()});
    const int64_t end = now + std::max<int64_t>(ns, 0);
    now =
        wake && !keys.empty() && keys.front().first < end ? std::max(now, keys.front().first) : end;
    if (unpause_after_wait) core.SetPaused(false);
  }
  bool Interrupted() const override { return false; }
  bool FrameWanted() override { return true; }
  bool Present(const Machine&) override {
    presents.push_back(now);
    return drawing;
  }

  int64_t now = kStart;
  std::vector<std::pair<int64_t, uint8_t>> keys;  // host time, code; in order
  bool drawing = false;                           // every look finds the screen changed
  bool unpause_after_wait = false;
  std::vector<Waited> waits;
  std::vector<int64_t> presents;
  RunInput input{{12, 0, 30, 0}, "pc", "test"};
  RealTimeCore core{*this, input};
};

// A program that polls the keyboard every 50 us for `ms` of emulated time.
void Poll(Machine& m, int64_t ms) {
  const int64_t end = m.clock.Now() + ms * kMs;
  while (m.clock.Now() < end) {
    m.Spend(50'000);
    m.keyboard.KeyPressed();
  }
}

int64_t Lead(const FakeHost& host, const Machine& m) {
  return m.clock.Now() - (host.now - kStart);
}

TEST(RealTimeCore, HoldsAPollingProgramToTheHostsClockWithinTheSlack) {
  for (const bool drawing : {true, false}) {
    SCOPED_TRACE(drawing ? "drawing" : "still");
    FakeHost host;
    host.drawing = drawing;
    Machine m({}, host);
    Poll(m, 2000);
    // Still, a program that looks for a key may run furthest ahead.
    const int64_t slack = drawing ? kSlackNs : kKeyWaitSlackNs;
    EXPECT_GE(host.now - kStart, 2000 * kMs - slack);
    EXPECT_LE(Lead(host, m), slack + kMs);
    // A picture that changes shows once a frame (or up to a slack before it, where a sleep would
    // need a wake-up for it); one that stands still lets the host sleep longer.
    if (drawing) {
      EXPECT_LE(host.presents.size(), 2000 * kMs / kFrameIntervalNs + 2);
      for (size_t i = 1; i < host.presents.size(); ++i) {
        EXPECT_GE(host.presents[i] - host.presents[i - 1], kFrameIntervalNs - kSlackNs - kMs);
      }
    }
    EXPECT_LE(host.waits.size(), drawing ? 2000u / 8 + 10 : 2000u / 16 + 10);
    for (const auto& w : host.waits) EXPECT_TRUE(w.wake);
  }
}

// An animation that draws a step and waits 10 ms: each wait is slept off, and its steps show no
// more often than the frames come.
TEST(RealTimeCore, ShowsAnAnimationOfShortDelaysOnceAFrame) {
  FakeHost host;
  host.drawing = true;
  Machine m({}, host);
  for (int step = 0; step < 200; ++step) {
    m.Spend(300'000);
    m.clock.Delay(10);
  }
  EXPECT_GE(host.now - kStart, 2000 * kMs);
  EXPECT_GE(host.presents.size(), 2000 * kMs / kFrameIntervalNs - 2);
  EXPECT_LE(host.presents.size(), 2060 * kMs / kFrameIntervalNs + 2);
}

TEST(RealTimeCore, SleepsADelayOffOnceAtItsEndWhateverInputComes) {
  FakeHost host;
  host.keys = {{kStart + 50 * kMs, 0x1E}};
  Machine m({}, host);
  m.clock.Delay(200);
  EXPECT_EQ(host.now, kStart + 200 * kMs + cost::kDelayCall);
  ASSERT_FALSE(host.waits.empty());
  for (const auto& w : host.waits) EXPECT_FALSE(w.wake);
  // The key read during the wait goes in after it, at the program's next look for a key.
  EXPECT_TRUE(m.keyboard.KeyPressed());
}

TEST(RealTimeCore, AKeyEndsTheSleepOfAKeyWaitAndGoesInAtOnce) {
  FakeHost host;
  host.keys = {{kStart + 300 * kMs, 0x1E}};
  Machine m({}, host);
  m.keyboard.ReadKey();
  EXPECT_EQ(host.now, kStart + 300 * kMs);
  // Handed over at the first yield after the sleep: the machine ran no further ahead than a key
  // wait's slack.
  const std::string script = host.input.recorder().Script();
  EXPECT_NE(script.find("\nkey "), std::string::npos) << script;
  EXPECT_LE(Lead(host, m), kKeyWaitSlackNs + kMs);
}

// The rule that makes replays exact: input goes in only at a yield that takes it, and never twice
// on one emulated moment.
TEST(RealTimeCore, HandsInputOverAtYieldsThatTakeItOnceAMoment) {
  FakeHost host;
  Machine m({}, host);
  NextTurns next;
  host.input.queue().Key(0x1E, host.now);
  host.core.Turn(m, YieldReason::Tick, 0, next);
  EXPECT_TRUE(host.input.queue().Waiting());
  host.core.Turn(m, YieldReason::Poll, 0, next);
  EXPECT_FALSE(host.input.queue().Waiting());
  host.input.queue().Key(0x30, host.now);
  host.core.Turn(m, YieldReason::KeyWait, 0, next);
  EXPECT_TRUE(host.input.queue().Waiting());
  // Every yield that takes input reaches the host while some waits; Ticks do not need to.
  EXPECT_EQ(next.At(YieldReason::Poll), 0);
  EXPECT_GT(next.At(YieldReason::Tick), 0);
  m.Spend(10'000);
  host.core.Turn(m, YieldReason::KeyWait, 0, next);
  EXPECT_FALSE(host.input.queue().Waiting());
}

TEST(RealTimeCore, RunsAtItsRateAndStandsStillWhilePaused) {
  FakeHost host;
  Machine m({}, host);
  host.core.SetRate(kFastMultiple);
  Poll(m, 2000);
  EXPECT_LE(host.now - kStart, 2000 * kMs / kFastMultiple + kSlackNs + kMs);
  host.core.SetRate(1);
  host.core.SetPaused(true);
  host.unpause_after_wait = true;
  const size_t waited = host.waits.size();
  Poll(m, 100);
  // The pause waits on the host alone; then the run goes on, paced from where it stood.
  ASSERT_GT(host.waits.size(), waited);
  const FakeHost::Waited pause = host.waits[waited];
  EXPECT_EQ(pause.ns, kPausedWaitNs);
  EXPECT_TRUE(pause.wake);
  const int64_t resumed = pause.at + kPausedWaitNs;
  EXPECT_LE((m.clock.Now() - pause.emulated) - (host.now - resumed), kKeyWaitSlackNs + kMs);
}

}  // namespace
}  // namespace pc::host

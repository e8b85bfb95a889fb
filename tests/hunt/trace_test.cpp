// A whole game's course in emulated time: every yield's reason, length and moment, the tone and the
// screen at each Delay's start, digested and compared with the figures of a run recorded before.
// Any change to what an operation charges, or to where a tick, a poll or a wait falls, shows here;
// a change that only makes the machine faster must leave every figure as it is.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/parts/clock.h"
#include "platform/parts/heap.h"
#include "platform/parts/speaker.h"
#include "platform/parts/video.h"
#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

// FNV-1a, a 64-bit word at a time: values, and screens by eight pixels.
class Digest {
 public:
  void Add(uint64_t word) { hash_ = (hash_ ^ word) * 0x100000001B3ULL; }
  void AddScreen(const pc::VideoMemory& screen) {
    for (size_t i = 0; i < screen.size(); i += 8) {
      uint64_t eight;
      std::memcpy(&eight, screen.data() + i, 8);
      Add(eight);
    }
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xCBF29CE484222325ULL;
};

struct Trace {
  std::array<uint64_t, pc::kYieldReasons> yields{};  // by reason
  uint64_t course = 0;                               // every yield: reason, ms, emulated time
  uint64_t screens = 0;                              // at each Delay's start, and the last
  int64_t end_ns = 0;
  size_t heap = 0;
  uint64_t machine_yields = 0;  // as the machine counted them
  int exit_code = -1;
};

// One round from a menu pass's wait, as the soak plays them: a hunt with shots by mouse and keys,
// its tally, the credits opened by the tally's key, and back to the menu.
std::string Round(int n) {
  const auto at = [](int v, int lo, int hi) { return std::to_string(lo + v % (hi - lo)); };
  std::string s = "key n\nuntil keywait\n";
  for (int shot = 0; shot < 3; ++shot) {
    const int v = n * 131 + shot * 71;
    s += "mouse " + at(v * 7, 12, 631) + " " + at(v * 13, 12, 472) +
         "\nbuttons 1\nuntil keywait\nbuttons 0\nuntil keywait\n";
  }
  s += "key up left m\nuntil keywait\nkey right space\nuntil keywait\nwait 6000\n";
  s += "key esc\nuntil keywait\nkey c\nuntil delay 1000\nuntil keywait\n";
  s += "mouse " + at(n * 37, 12, 570) + " " + at(n * 53, 12, 420) + "\nuntil keywait\n";
  s += "key down\nuntil keywait\nkey esc\nuntil delay 500\n";
  return s;
}

// The title, two rounds, and the menu's Escape into the closing, which ends the game by itself.
Trace TraceOfAGame() {
  Trace trace;
  Digest course, screens;
  const std::string script =
      "clock 09:15:42.00\nuntil delay 500\n" + Round(0) + Round(1) + "key esc\n";
  HuntRun run(script, {},
              [&](pc::YieldReason why, uint32_t ms, const hunt::GameState&, pc::Machine& m) {
                ++trace.yields[static_cast<size_t>(why)];
                course.Add(static_cast<uint64_t>(why));
                course.Add(ms);
                course.Add(static_cast<uint64_t>(m.clock.Now()));
                course.Add(m.speaker.Tone());
                if (why == pc::YieldReason::DelayBegins) screens.AddScreen(m.video.pixels);
              });
  screens.AddScreen(run.machine().video.pixels);
  trace.course = course.value();
  trace.screens = screens.value();
  trace.end_ns = run.machine().clock.Now();
  trace.heap = run.machine().heap.Used();
  trace.machine_yields = run.machine().Yields();
  trace.exit_code = run.exit_code();
  return trace;
}

TEST(GameTrace, EveryYieldFallsWhereItFellWhenRecorded) {
  const Trace t = TraceOfAGame();
  EXPECT_EQ(t.exit_code, 0);
  uint64_t watched = 0;
  for (const uint64_t n : t.yields) watched += n;
  EXPECT_EQ(watched, t.machine_yields) << "the watch saw only some of the yields";
  const std::array<uint64_t, pc::kYieldReasons> yields = {6057, 1671, 33130, 120026, 240168};
  EXPECT_EQ(t.yields, yields) << "Tick, DelayBegins, Delaying, KeyWait, Poll: " << t.yields[0]
                              << ", " << t.yields[1] << ", " << t.yields[2] << ", " << t.yields[3]
                              << ", " << t.yields[4];
  EXPECT_EQ(t.end_ns, 55'114'456'640);
  EXPECT_EQ(t.heap, 189'240u);
  EXPECT_EQ(t.course, 0xafd041ff4f61faa0u) << std::hex << "0x" << t.course;
  EXPECT_EQ(t.screens, 0xa59bc6078d3654a9u) << std::hex << "0x" << t.screens;
}

}  // namespace
}  // namespace hunt_test

// A whole game's course in emulated time against the trace of a run recorded before: any change to
// what an operation charges, or to where a tick, a poll or a wait falls, shows here, and a change
// that only makes the machine faster must leave every figure as it is.
#include <gtest/gtest.h>

#include <string>

#include "tests/helpers/run_trace.h"
#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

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
TEST(GameTrace, EveryYieldFallsWhereItFellWhenRecorded) {
  pc::testing::RunTracer tracer;
  HuntRun run("clock 09:15:42.00\nuntil delay 500\n" + Round(0) + Round(1) + "key esc\n", {},
              [&](pc::YieldReason why, uint32_t ms, const hunt::GameState&, pc::Machine& m) {
                tracer.Look(m, why, ms);
              });
  EXPECT_EQ(run.exit_code(), 0);
  const pc::testing::RunTrace recorded{.yields = {6057, 1671, 33130, 120026, 240168},
                                       .course = 0xafd041ff4f61faa0,
                                       .screens = 0xa59bc6078d3654a9,
                                       .end_ns = 55'114'456'640,
                                       .heap = 189'240,
                                       .machine_yields = 401'052};
  EXPECT_EQ(tracer.Finish(run.machine()), recorded);
}

}  // namespace
}  // namespace hunt_test

// A whole game's course in emulated time against the trace of a run recorded before: any change to
// what an operation charges, or to where a tick, a poll or a wait falls, shows here, and a change
// that only makes the machine faster must leave every figure as it is.
#include <gtest/gtest.h>

#include <string>

#include "tests/helpers/run_trace.h"
#include "tests/helpers/soak_round.h"
#include "tests/hunt/hunt_run.h"

namespace hunt_test {
namespace {

// The title, two of the soak's rounds, and the menu's Escape into the closing, which ends the game
// by itself.
TEST(GameTrace, EveryYieldFallsWhereItFellWhenRecorded) {
  pc::testing::RunTracer tracer;
  HuntRun run("clock 09:15:42.00\nuntil delay 500\n" + pc::testing::SoakRound(0) +
                  pc::testing::SoakRound(1) + "key esc\n",
              {}, [&](pc::YieldReason why, uint32_t ms, const hunt::GameState&, pc::Machine& m) {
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

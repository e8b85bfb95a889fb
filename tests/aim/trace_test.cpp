// A whole practice's course in emulated time against the trace of a run recorded before: any change
// to what an operation charges, or to where a tick, a poll or a wait falls, shows here.
#include <gtest/gtest.h>

#include <string>

#include "aim/program.h"
#include "platform/hosts/headless/session.h"
#include "tests/aim/practice_run.h"
#include "tests/helpers/run_trace.h"
#include "tests/helpers/script.h"

namespace aim_test {
namespace {

// The logo and its wipe, the question, a practice of moves, shots, radii and colours that its
// length of 40 presses ends, the tally and the final ESC.
TEST(PracticeTrace, EveryYieldFallsWhereItFellWhenRecorded) {
  std::string keys;
  for (const char* key : {"right", "right", "up", "space", "f1", "f2", "f3", "f4", "f5", "f6",
                          "left", "down", "space", "space"}) {
    keys += Press(key);
  }
  pc::testing::RunTracer tracer;
  pc::headless::Options options;
  options.machine.program_name = "aim";
  options.watch = [&](pc::Machine& m, pc::YieldReason why, uint32_t ms) {
    tracer.Look(m, why, ms);
  };
  pc::headless::Session session(
      options, pc::testing::ParseOrFail("clock 10:20:30.40\n" + Answer("40") + keys + keys + keys +
                                        Press("esc")));
  EXPECT_EQ(session.Run([](pc::Machine& m) { aim::Practice(m).Run(); }), 0);
  const pc::testing::RunTrace recorded{.yields = {1302, 63, 18900, 114, 193},
                                       .course = 0x20b1e0912c417a06,
                                       .screens = 0x10630b178c9b01e1,
                                       .end_ns = 21'114'366'240,
                                       .heap = 0,
                                       .machine_yields = 20'572};
  EXPECT_EQ(tracer.Finish(session.machine()), recorded);
}

}  // namespace
}  // namespace aim_test

// A run of PutPixel calls against the same calls made one by one: the same pixels, the same yields
// at the same emulated times, the same openings of video memory seen by a host that looks at each
// yield, and the same clock afterwards, also when the host ends the program inside the run.
#include "platform/graph/pixel_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/hosts/headless/null_backend.h"
#include "platform/machine/machine.h"
#include "platform/parts/clock.h"
#include "platform/parts/video.h"
#include "tests/graph/graphics_fixture.h"

namespace pc::testing {
namespace {

struct RunCase {
  const char* name;
  bool open;        // the graphics mode open while painting
  int end_at_turn;  // the host ends the program at this turn; 0: never
  friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

struct Painted {
  std::vector<int64_t> turn_ns;
  std::vector<uint32_t> openings;  // the count a host sees at each turn
  int64_t end_ns = 0;
  std::vector<uint8_t> screen;
};

// Rows that run off every edge of the screen, in colours above 15 too.
template <typename PaintRow>
Painted Paint(const RunCase& c, PaintRow paint_row) {
  Painted out;
  headless::NullBackend backend;
  Machine m(MachineConfig{}, backend);
  backend.on_yield = [&](Machine& machine, YieldReason, uint32_t) {
    out.turn_ns.push_back(machine.clock.Now());
    out.openings.push_back(machine.video.pixels.Openings());
    if (static_cast<int>(out.turn_ns.size()) == c.end_at_turn) EndProgramFromHost(3);
  };
  m.Run([&](Machine& machine) {
    int16_t driver = Detect, mode = 0;
    machine.graph.InitGraph(driver, mode, "");
    if (!c.open) machine.graph.CloseGraph();
    for (int16_t y = -3; y < kScreenHeight + 3; y += 7) paint_row(machine.graph, y);
  });
  out.end_ns = m.clock.Now();
  out.screen.assign(m.video.pixels.begin(), m.video.pixels.end());
  return out;
}

class PixelRunTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(PixelRunTest, PaintsAndChargesAsSingleCalls) {
  const auto colour = [](int16_t x, int16_t y) { return static_cast<uint16_t>(x * 3 + y); };
  const Painted calls = Paint(GetParam(), [&](Graph& g, int16_t y) {
    for (int16_t x = -5; x < kScreenWidth + 5; ++x) g.PutPixel(x, y, colour(x, y));
  });
  const Painted run = Paint(GetParam(), [&](Graph& g, int16_t y) {
    PixelRun pixels(g);
    for (int16_t x = -5; x < kScreenWidth + 5; ++x) pixels.PutPixel(x, y, colour(x, y));
  });
  EXPECT_GT(calls.turn_ns.size(), 10u);
  EXPECT_EQ(run.turn_ns, calls.turn_ns);
  EXPECT_EQ(run.openings, calls.openings);
  EXPECT_EQ(run.end_ns, calls.end_ns);
  EXPECT_EQ(run.screen, calls.screen);
}

INSTANTIATE_TEST_SUITE_P(Modes, PixelRunTest,
                         ::testing::Values(RunCase{"Open", true, 0}, RunCase{"Closed", false, 0},
                                           RunCase{"EndedInsideARun", true, 40}),
                         CaseName());

}  // namespace
}  // namespace pc::testing

// A soak run of the game: more than two emulated hours of menu, hunts with mouse and keys, tallies
// and credits visits, on one machine. It fails on any exit other than the script's close, and when
// the heap at a 500 ms wait (the menu's passes and the hunts' intros) differs from the first such
// wait, so every credits visit must give its blocks back.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>

#include "hunt/program.h"
#include "platform/hosts/headless/session.h"
#include "platform/parts/clock.h"
#include "platform/parts/heap.h"
#include "tests/helpers/soak_round.h"

namespace {

constexpr int64_t kSoakMs = 2 * 3600 * 1000 + 60'000;

std::string SoakScript(int rounds) {
  std::string s = "clock 09:15:42.00\nuntil delay 500\n";
  for (int n = 0; n < rounds; ++n) s += pc::testing::SoakRound(n);
  return s + "close\n";
}

// What the soak looks at before each of the session's turns.
struct HeapWatch {
  std::optional<size_t> heap_at_menu;
  bool heap_changed = false;
  int mouse_reports = 0;  // start-up's and one a credits visit

  void Look(const pc::Machine& m, pc::YieldReason why, uint32_t ms) {
    if (why == pc::YieldReason::DelayBegins && ms == 500) {
      if (!heap_at_menu) heap_at_menu = m.heap.Used();
      if (m.heap.Used() != *heap_at_menu) heap_changed = true;
    }
    if (why == pc::YieldReason::DelayBegins && ms == 1000) ++mouse_reports;
  }
};

pc::headless::Options SoakOptions(HeapWatch& watch) {
  pc::headless::Options o;
  o.machine.program_name = "hunt";
  o.machine.dir = SOURCE_DIR "/game";
  o.limit_ms = kSoakMs + 3'600'000;
  o.watch = [&watch](pc::Machine& m, pc::YieldReason why, uint32_t ms) { watch.Look(m, why, ms); };
  o.watch_reasons = {pc::YieldReason::DelayBegins};
  return o;
}

using WallClock = std::chrono::steady_clock;

double NsSince(WallClock::time_point start) {
  return std::chrono::duration<double, std::nano>(WallClock::now() - start).count();
}

// The host time of one call of `step`: the least over several batches of calls, since another
// process taking the processor can only make a batch longer.
template <typename Step>
double NsPerCall(Step step) {
  constexpr int kBatches = 20, kCalls = 100'000;
  double least = 0;
  for (int batch = 0; batch < kBatches; ++batch) {
    const WallClock::time_point start = WallClock::now();
    for (int i = 0; i < kCalls; ++i) step();
    const double ns = NsSince(start) / kCalls;
    if (batch == 0 || ns < least) least = ns;
  }
  return least;
}

// The counters that say how the run went: emulated time a wall second, the yields and the
// backend's turns, and the share of the wall time the yield path took. That share is counted, not
// profiled: the yields passed over and the turns taken, each at the host time one takes on this
// finished session (a pass over the backend as a poll costs on top of the poll's charge).
void CountYields(benchmark::State& state, pc::headless::Session& session, double wall_ns) {
  pc::Machine& m = session.machine();
  const auto yields = static_cast<double>(m.Yields()), turns = static_cast<double>(m.Turns());
  const double pass_ns = std::max(0.0, NsPerCall([&] {
                                         m.SpendThenYield(0, pc::YieldReason::Poll);
                                       }) - NsPerCall([&] { m.Spend(0); }));
  const double turn_ns = NsPerCall([&] { session.Yield(m, pc::YieldReason::Poll, 0); });
  state.counters["emulated_per_wall"] = static_cast<double>(m.clock.Now()) / wall_ns;
  state.counters["yields"] = yields;
  state.counters["turns"] = turns;
  state.counters["yield_share_pct"] =
      100 * ((yields - turns) * pass_ns + turns * turn_ns) / wall_ns;
}

void HuntSoak(benchmark::State& state) {
  std::string error;
  const std::optional<pc::script::Script> script =
      pc::script::ParseScript(SoakScript(static_cast<int>(state.range(0))), error);
  if (!script) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    HeapWatch watch;
    pc::headless::Session session(SoakOptions(watch), *script);
    hunt::GameState last;
    const WallClock::time_point start = WallClock::now();
    const int code = session.Run([&](pc::Machine& m) {
      hunt::Game game(m);
      try {
        game.Run();
      } catch (const pc::ProgramExit&) {
        last = game.state();
        throw;
      }
    });
    CountYields(state, session, NsSince(start));
    const double emulated_ms = static_cast<double>(session.machine().clock.Now()) / 1e6;
    state.counters["emulated_hours"] = emulated_ms / 3.6e6;
    state.counters["credits_visits"] = watch.mouse_reports - 1;
    state.counters["heap_bytes"] = static_cast<double>(session.machine().heap.Used());
    state.counters["score"] = last.Score;
    state.counters["blue_shots"] = last.BlueBeamShots;
    if (code != 0 || session.LimitReached()) {
      state.SkipWithError(("the game ended with " + std::to_string(code)).c_str());
    } else if (watch.heap_changed) {
      state.SkipWithError("the heap at the menu moved");
    } else if (emulated_ms < kSoakMs - 60'000) {
      state.SkipWithError(
          ("the run took only " + std::to_string(emulated_ms / 3.6e6) + " h").c_str());
    } else if (last.BlueBeamReady == 0) {
      state.SkipWithError("the blue beam was spent: the later hunts did not play");
    }
  }
}
// Rounds enough for two emulated hours.
BENCHMARK(HuntSoak)->Arg(440)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();

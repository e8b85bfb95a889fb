// Wall time to paint the 640x480 menu picture on a headless machine.
#include <benchmark/benchmark.h>

#include "hunt/bitmap.h"
#include "hunt/startup.h"
#include "platform/hosts/headless/session.h"
#include "platform/parts/clock.h"

namespace {

void PaintMenuPicture(benchmark::State& state) {
  pc::headless::Options options;
  options.machine.dir = SOURCE_DIR "/game";
  options.limit_ms = 1'000'000'000;  // emulated time runs on for as many paints as it takes
  pc::headless::Session session(options, pc::script::Script{});
  session.Run([&](pc::Machine& m) {
    hunt::Startup(m).StartGraphics();
    hunt::Bitmap bitmap(m);
    const int64_t start_ns = m.clock.Now();
    for (auto _ : state) {
      bitmap.ShowBitmapCentred("menu.bmp");
      benchmark::ClobberMemory();
    }
    state.counters["emulated_ms"] = static_cast<double>(m.clock.Now() - start_ns) / 1e6 /
                                    static_cast<double>(state.iterations());
  });
}
BENCHMARK(PaintMenuPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Wall time to paint the 640x480 menu picture on a headless machine.
#include <benchmark/benchmark.h>

#include "hunt/bitmap.h"
#include "hunt/startup.h"
#include "platform/headless/session.h"

namespace {

void PaintMenuPicture(benchmark::State& state) {
  pc::headless::Options options;
  options.machine.dir = SOURCE_DIR "/game";
  pc::headless::Session session(options, pc::headless::Script{});
  session.Run([&](pc::Machine& m) {
    hunt::Startup(m).StartGraphics();
    hunt::Bitmap bitmap(m);
    for (auto _ : state) {
      bitmap.ShowBitmapCentred("menu.bmp");
      benchmark::ClobberMemory();
    }
  });
}
BENCHMARK(PaintMenuPicture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// How fast the headless machine runs a drawing-heavy workload: the programs' wipes, closing
// circles, a picture painted pixel by pixel, screen clears and crosshair moves, in a row. The
// counter is emulated milliseconds per wall millisecond; the goal is at least 1000. Beside them,
// the pixel picture against its floor: the same picture stored by a plain loop with no machine.
// The picture is painted a row a run (PixelRun), as the programs paint theirs; a PutPixel by a call
// of its own is beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/graph/graph.h"
#include "platform/graph/pixel_run.h"
#include "platform/hosts/headless/null_backend.h"
#include "platform/machine/machine.h"
#include "platform/parts/clock.h"
#include "platform/parts/video.h"

namespace {

// Each row costs 5001 SetColor calls before its one line, so 301 rows make 1,505,301 calls; the
// colour of a row is the one set last, from k = 5000.
void Wipe(pc::Graph& g, int rows, int16_t width) {
  for (int16_t s = 0; s < rows; ++s) {
    for (int k = 0; k < 5001; ++k) g.SetColor(static_cast<uint16_t>(k));
    g.Line(0, s, width, s);
  }
}

void Wipes(pc::Graph& g) {
  g.SetLineStyle(pc::SolidLn, 0, pc::NormWidth);
  Wipe(g, 301, 580);
  Wipe(g, 481, 640);
}

// The radius drops before each circle is drawn: 399 comes first, 0 at step 399, and at step 400
// the unsigned value wraps to 65535.
void ClosingCircles(pc::Graph& g) {
  g.SetLineStyle(pc::DottedLn, 0, pc::ThickWidth);
  uint16_t radius = 400;
  for (int step = 0; step <= 400; ++step) g.Circle(320, 240, --radius);
}

// A row at a time through a run of PutPixel calls, as the programs paint their pictures.
void PixelPicture(pc::Graph& g) {
  for (int16_t y = 0; y < pc::kScreenHeight; ++y) {
    pc::PixelRun run(g);
    for (int16_t x = 0; x < pc::kScreenWidth; ++x) run.PutPixel(x, y, x ^ y);
  }
}

// The same picture by calls of their own, as a PutPixel outside a run costs.
void PixelPictureByCalls(pc::Graph& g) {
  for (int16_t y = 0; y < pc::kScreenHeight; ++y) {
    for (int16_t x = 0; x < pc::kScreenWidth; ++x) g.PutPixel(x, y, x ^ y);
  }
}

// The cross is whatever stands in the top-left 17 by 17 pixels. Each of the 200 moves saves the
// block under it, XORs the cross in and copies the block back, so the next move starts from an
// unmarked screen.
void CrosshairMoves(pc::Graph& g) {
  std::vector<uint8_t> background(g.ImageSize(0, 0, 16, 16));
  std::vector<uint8_t> cross(background.size());
  g.GetImage(0, 0, 16, 16, cross);
  for (int16_t x = 0; x < 600; x += 3) {
    g.GetImage(x, 200, x + 16, 216, background);
    g.PutImage(x, 200, cross, pc::XORPut);
    g.PutImage(x, 200, background, pc::CopyPut);
  }
}

void ClearsAndThickCircles(pc::Graph& g) {
  for (int i = 0; i < 10; ++i) g.ClearDevice();
  g.SetLineStyle(pc::SolidLn, 0, pc::ThickWidth);
  for (uint16_t r = 10; r < 200; r += 10) g.Circle(320, 240, r);
}

// The order matters: CrosshairMoves picks up its cross from the picture PixelPicture has just
// painted.
void All(pc::Graph& g) {
  Wipes(g);
  ClosingCircles(g);
  PixelPicture(g);
  CrosshairMoves(g);
  ClearsAndThickCircles(g);
}

void BM_Machine(benchmark::State& state, void (*workload)(pc::Graph&)) {
  pc::headless::NullBackend backend;
  pc::Machine machine(pc::MachineConfig{}, backend);
  int16_t driver = pc::Detect, mode = 0;
  machine.graph.InitGraph(driver, mode, "");
  // Both clocks start after InitGraph, which keeps the set-up out of the figures. The machine
  // outlives the loop, so each pass begins with the screen and line style the last one left.
  const int64_t start_ns = machine.clock.Now();
  const auto wall_start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    workload(machine.graph);
    benchmark::DoNotOptimize(machine.video.pixels.data());
  }
  const std::chrono::duration<double, std::milli> wall =
      std::chrono::steady_clock::now() - wall_start;
  const double emulated_ms = static_cast<double>(machine.clock.Now() - start_ns) / 1e6;
  // Both totals span all iterations, so their ratio needs no division by the count: 20,000
  // emulated ms in 10 wall ms gives 2000.
  state.counters["emulated_ms_per_wall_ms"] = emulated_ms / wall.count();
  state.counters["emulated_ms_per_run"] = emulated_ms / static_cast<double>(state.iterations());
}
// The whole row first: its counter is the figure that counts.
BENCHMARK_CAPTURE(BM_Machine, all_in_a_row, &All)->Unit(benchmark::kMillisecond);
// Run singly, each workload gets a new machine and sees nothing the others drew.
BENCHMARK_CAPTURE(BM_Machine, wipes, &Wipes)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Machine, closing_circles, &ClosingCircles)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Machine, pixel_picture, &PixelPicture)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Machine, crosshair_moves, &CrosshairMoves)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Machine, clears_and_thick_circles, &ClearsAndThickCircles)
    ->Unit(benchmark::kMillisecond);

// The pixel picture's floor: each pixel's colour stored into a byte array by a plain scalar loop.
// The stores are volatile only so that the compiler keeps them one a pixel, as the machine's are,
// rather than writing many pixels with one instruction. Both loops are functions of their own, so
// that neither's speed depends on where it lands inside the other's caller.
[[gnu::noinline]] void FloorPicture(volatile uint8_t* pixels) {
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) pixels[y * pc::kScreenWidth + x] = (x ^ y) & 15;
  }
}

[[gnu::noinline]] void PaintPixelPicture(pc::Graph& g) {
  PixelPicture(g);
}

[[gnu::noinline]] void PaintPixelPictureByCalls(pc::Graph& g) {
  PixelPictureByCalls(g);
}

double NsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

// The pixel picture (through runs, and by calls of their own) and its floor painted in turn, and
// the ratio left between them: the least time of each over the iterations, since another process
// taking the processor can only make a paint longer.
void BM_PixelPictureOverFloor(benchmark::State& state) {
  pc::headless::NullBackend backend;
  pc::Machine machine(pc::MachineConfig{}, backend);
  int16_t driver = pc::Detect, mode = 0;
  machine.graph.InitGraph(driver, mode, "");
  std::vector<uint8_t> floor(pc::kScreenWidth * pc::kScreenHeight);
  double picture_ns = 0, calls_ns = 0, floor_ns = 0;
  const auto least = [](double& least_ns, double ns) {
    least_ns = least_ns == 0 ? ns : std::min(least_ns, ns);
  };
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    PaintPixelPicture(machine.graph);
    benchmark::DoNotOptimize(machine.video.pixels.data());
    least(picture_ns, NsSince(start));
    start = std::chrono::steady_clock::now();
    PaintPixelPictureByCalls(machine.graph);
    benchmark::DoNotOptimize(machine.video.pixels.data());
    least(calls_ns, NsSince(start));
    start = std::chrono::steady_clock::now();
    FloorPicture(floor.data());
    benchmark::DoNotOptimize(floor.data());
    least(floor_ns, NsSince(start));
  }
  constexpr double kPixels = double{pc::kScreenWidth} * pc::kScreenHeight;
  state.counters["put_pixel_ns"] = picture_ns / kPixels;
  state.counters["floor_ns"] = floor_ns / kPixels;
  state.counters["over_floor"] = picture_ns / floor_ns;
  state.counters["calls_over_floor"] = calls_ns / floor_ns;
}
BENCHMARK(BM_PixelPictureOverFloor)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

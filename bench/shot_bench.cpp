// What a screenshot costs the host: the screen composed as a picture, encoded as a PNG and written
// whole, for the game's title (dithered sky: the most literal bytes), its menu and a hunt's tally.
// Goal: at most 1 ms a shot to encode.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "hunt/program.h"
#include "platform/hosts/headless/session.h"
#include "platform/machine/screen_picture.h"

namespace {

struct Scene {
  const char* name;
  const char* script;
};

constexpr Scene kScenes[] = {
    {"title", "wait 1000\nclose\n"},
    {"menu", "wait 15000\nclose\n"},
    {"tally", "wait 15000\nkey n\nuntil keywait\nwait 6000\nkey esc\nuntil keywait\nclose\n"},
};

// The screen `scene` ends on.
std::optional<pc::ScreenPicture> ScreenOf(const Scene& scene, std::string& error) {
  std::optional<pc::script::Script> script = pc::script::ParseScript(scene.script, error);
  if (!script) return std::nullopt;
  pc::headless::Options options;
  options.machine.program_name = "hunt";
  options.machine.dir = SOURCE_DIR "/game";
  pc::headless::Session session(options, std::move(*script));
  session.Run(hunt::Main);
  return pc::ComposeScreenPicture(session.machine());
}

void Encode(benchmark::State& state, const Scene& scene, bool write) {
  std::string error;
  const std::optional<pc::ScreenPicture> picture = ScreenOf(scene, error);
  if (!picture) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("shot_bench-" + std::string(scene.name) + ".png");
  size_t size = 0;
  for (auto _ : state) {
    if (write) {
      benchmark::DoNotOptimize(pc::WritePng(*picture, file));
    } else {
      const std::string png = pc::EncodePng(*picture);
      size = png.size();
      benchmark::DoNotOptimize(png.data());
    }
  }
  if (write) std::filesystem::remove(file);
  if (!write) state.counters["png_bytes"] = static_cast<double>(size);
}

}  // namespace

int main(int argc, char** argv) {
  for (const Scene& scene : kScenes) {
    benchmark::RegisterBenchmark((std::string("Encode/") + scene.name).c_str(), Encode, scene,
                                 false)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("Write/") + scene.name).c_str(), Encode, scene, true)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

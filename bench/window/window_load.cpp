// window_load SCENE [fit]: one program in a window with input pushed in as SDL events at set times,
// and the process's own CPU time and memory over a measured stretch, printed as one line. With
// `fit` the window is in full screen, the picture fitted to it. Scenes:
// title (the title's wipe), menu (the menu, the mouse still), hunt (a hunt, the mouse still),
// hunt-moving (a hunt, the mouse moving ten times a second), aim (the practice's logo waiting for a
// key). Run it with SDL_VIDEODRIVER=offscreen for our own cost, or on an X server. The line goes to
// standard error: standard output is the program's console.
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "aim/program.h"
#include "hunt/program.h"
#include "platform/hosts/window/window.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Scene {
  const char* name;
  bool hunt;
  double key_at_s;      // when 'n' is typed (a hunt), or never when negative
  double from_s, to_s;  // the measured stretch; a hunt's own loop begins 9 s after the key
  bool moving;
};

constexpr Scene kScenes[] = {
    {"title", true, -1, 3, 8, false},  {"menu", true, -1, 15, 21, false},
    {"hunt", true, 11, 22, 28, false}, {"hunt-moving", true, 11, 22, 28, true},
    {"aim", false, -1, 2, 8, false},
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Memory {
  double rss_mb = 0, peak_mb = 0;
};

// The resident size of this process now and its peak (VmRSS, VmHWM), from one read.
Memory MemoryNow() {
  std::ifstream status("/proc/self/status");
  Memory m;
  std::string line;
  while (std::getline(status, line)) {
    const auto mb = [&] { return std::stod(line.substr(line.find(':') + 1)) / 1024; };
    if (line.starts_with("VmRSS:")) m.rss_mb = mb();
    if (line.starts_with("VmHWM:")) m.peak_mb = mb();
  }
  return m;
}

void Push(const SDL_Event& event) {
  SDL_Event copy = event;
  SDL_PushEvent(&copy);
}

void TypeN() {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "n");
  Push(e);
}

void MoveTo(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  Push(e);
}

// Plays the scene's input and measures; ends the program with a quit event.
void Drive(const Scene& scene, bool fit, Clock::time_point start) {
  const auto at = [&](double s) {
    std::this_thread::sleep_until(start + std::chrono::duration<double>(s));
  };
  if (scene.key_at_s >= 0) {
    at(scene.key_at_s);
    TypeN();
  }
  at(scene.from_s);
  const double cpu_before = CpuSeconds();
  const auto wall_before = Clock::now();
  if (scene.moving) {
    for (int i = 0; Clock::now() < start + std::chrono::duration<double>(scene.to_s); ++i) {
      MoveTo(200 + 7 * (i % 100), 300 + 3 * (i % 100));
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }
  at(scene.to_s);
  const double cpu = CpuSeconds() - cpu_before;
  const double wall = std::chrono::duration<double>(Clock::now() - wall_before).count();
  const Memory memory = MemoryNow();
  const char* driver = SDL_GetCurrentVideoDriver();
  std::fprintf(
      stderr, "%-16s %-10s CPU %6.2f %% of one core over %.1f s, RSS %.1f MB (peak %.1f MB)\n",
      (std::string(scene.name) + (fit ? " fit" : "")).c_str(), driver != nullptr ? driver : "none",
      100 * cpu / wall, wall, memory.rss_mb, memory.peak_mb);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view name = argc > 1 ? argv[1] : "";
  const bool fit = argc > 2 && std::string_view(argv[2]) == "fit";
  for (const Scene& scene : kScenes) {
    if (name != scene.name) continue;
    const auto start = Clock::now();
    std::thread driver([&] { Drive(scene, fit, start); });
    pc::window::WindowSettings settings;
    settings.program = scene.hunt ? "hunt" : "aim";
    if (fit) {
      settings.choices.fullscreen = true;
      settings.choices.scaling = pc::host::Scaling::Fit;
    }
    // A fixed start: hunt started in a minute's first second would end at once.
    pc::window::RunInWindow(settings, SOURCE_DIR "/game", scene.hunt ? hunt::Main : aim::Main,
                            pc::TimeOfDay{12, 0, 30, 0});
    driver.join();
    return 0;
  }
  std::fprintf(stderr, "usage: window_load title|menu|hunt|hunt-moving|aim [fit]\n");
  return 2;
}

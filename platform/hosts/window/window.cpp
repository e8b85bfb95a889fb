#include "platform/hosts/window/window.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <string_view>

#include "platform/hosts/common/line_end_output.h"

namespace pc::window {
namespace {

TimeOfDay HostTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
          static_cast<uint16_t>(local.tm_sec), static_cast<uint16_t>(now.tv_nsec / 10'000'000)};
}

// SDL for the length of one run. Its offscreen and dummy video drivers show nothing: they serve
// only when the player names them in SDL_VIDEODRIVER, never as a quiet stand-in for a display.
class SdlSession {
 public:
  explicit SdlSession(const std::string& program) {
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
      no_video_reason_ = std::string("SDL: ") + SDL_GetError();
      return;
    }
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      no_video_reason_ = std::string("SDL: ") + SDL_GetError();
    } else if (const std::string_view driver = SDL_GetCurrentVideoDriver();
               (named == nullptr || *named == '\0') &&
               (driver == "offscreen" || driver == "dummy")) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      no_video_reason_ = "no X or Wayland display to open";
    } else {
      video_ = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::cerr << program << ": no sound (SDL: " << SDL_GetError()
                << "); the program runs silent\n";
    }
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool video() const { return video_; }
  const std::string& no_video_reason() const { return no_video_reason_; }

 private:
  bool video_ = false;
  std::string no_video_reason_;
};

}  // namespace

int RunInWindow(const WindowSettings& settings, const std::filesystem::path& dir,
                const std::function<void(Machine&)>& program, std::ostream* figures) {
  SdlSession sdl(settings.program);
  host::LineEndOutput console(std::cout);
  MachineConfig config;
  config.program_name = settings.program;
  config.dir = dir;
  config.start_time = HostTimeOfDay();
  // SDL tells of no pointing device as such: where a window can be made, a pointer is there.
  config.mouse_present = sdl.video();
  config.console_out = &console;
  int code = 0;
  LatencyFigures latency;
  {
    WindowBackend backend(settings, sdl.video(), sdl.no_video_reason(), config.start_time);
    Machine machine(config, backend);
    code = machine.Run(program);
    latency = backend.Latency();
  }
  console.EndOpenLine();
  if (figures != nullptr) {
    *figures << "input to frame: " << latency.count << " inputs, mean "
             << (latency.count > 0 ? static_cast<double>(latency.total_ns) / latency.count / 1e6
                                   : 0)
             << " ms, max " << static_cast<double>(latency.max_ns) / 1e6 << " ms, frame interval "
             << static_cast<double>(latency.frame_interval_ns) / 1e6 << " ms; " << latency.frames
             << " frames presented, "
             << (latency.frames > 0
                     ? static_cast<double>(latency.present_total_ns) / latency.frames / 1e6
                     : 0)
             << " ms each\n";
  }
  return code;
}

}  // namespace pc::window

/*
 * Runs one program in a window from SDL's start to its shutdown and gives back the exit code. The
 * public functions differ only in the directory and the figures they hand to Run, which sets up
 * the SDL session, the backend and the machine in that order. They are torn down in reverse, since
 * each uses the one before it.
 */
#include "platform/window/window.h"

#include <SDL.h>

#include <ctime>
#include <iostream>

#include "platform/window/run.h"
#include "platform/window/window_backend.h"

namespace pc::window {
namespace {

// Local time, with the nanoseconds cut down to hundredths of a second: 123'456'789 ns gives 12.
TimeOfDay HostTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {static_cast<uint16_t>(local.tm_hour), static_cast<uint16_t>(local.tm_min),
          static_cast<uint16_t>(local.tm_sec), static_cast<uint16_t>(now.tv_nsec / 10'000'000)};
}

// SDL for the length of one run.
class SdlSession {
 public:
  SdlSession() {
    // Video and sound are started apart from events, so that a host without either still runs the
    // program; only the video result is kept, to decide whether a window can be made.
    SDL_Init(SDL_INIT_EVENTS);
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_InitSubSystem(SDL_INIT_AUDIO);
  }
  ~SdlSession() { SDL_Quit(); }
  // A copy's destructor would shut SDL down while the other object still used it.
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;

  bool video() const { return video_; }

 private:
  bool video_ = false;
};

int Run(const std::string& program_name, const std::function<void(Machine&)>& program,
        std::ostream* figures, const std::filesystem::path& dir) {
  // Declared first so that it goes last: the backend's destructor still calls SDL to destroy its
  // window.
  SdlSession sdl;
  MachineConfig config;
  config.program_name = program_name;
  config.dir = dir;
  config.start_time = HostTimeOfDay();
  // SDL tells of no pointing device as such: where a window can be made, a pointer is there.
  config.mouse_present = sdl.video();
  config.console_out = &std::cout;
  int code = 0;
  LatencyFigures latency;
  {
    WindowBackend backend(program_name, sdl.video(), config.start_time);
    Machine machine(config, backend);
    code = machine.Run(program);
    // Latency() refers into the backend, which ends with this block, so the figures are copied out
    // here.
    latency = backend.Latency();
  }
  // Totals are nanoseconds, shown as milliseconds: 50'000'000 ns over 4 counts is 12.5 ms. A count
  // of zero prints 0 instead of dividing by it.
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

}  // namespace

int RunInWindow(const std::string& program_name, const std::function<void(Machine&)>& program,
                std::ostream* figures) {
  return Run(program_name, program, figures, ".");
}

int RunInWindow(const std::string& program_name, const std::function<void(Machine&)>& program) {
  return Run(program_name, program, nullptr, ".");
}

int RunInWindowFrom(const std::filesystem::path& dir, const std::string& program_name,
                    const std::function<void(Machine&)>& program) {
  return Run(program_name, program, nullptr, dir);
}

}  // namespace pc::window

#include "platform/hosts/window/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/common/line_end_output.h"
#include "platform/hosts/common/quick_end.h"
#include "platform/hosts/window/end_message.h"
#include "platform/hosts/window/message_window.h"
#include "platform/hosts/window/x11_display.h"
#include "platform/hosts/window/x11_errors.h"
#include "platform/os/display_named.h"
#include "platform/os/path_text.h"
#include "platform/os/sound_devices.h"
#include "platform/parts/console.h"

namespace pc::window {
namespace {

// SDL for the length of one run. Its offscreen and dummy video drivers show nothing: they serve
// only when the player names them in SDL_VIDEODRIVER, never as a quiet stand-in for a display.
class SdlSession {
 public:
  explicit SdlSession(const std::string& program) {
    // The window's class is its desktop entry's name, so that docks match windows to launchers.
    const std::string app_id = "org.zuvmeko." + program;
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", app_id.c_str(), 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", app_id.c_str(), 0);
    // On Windows, as the programs' manifest says: the window and the display's bounds in the
    // screen's own pixels on every monitor, so that a scale is chosen on those, unstretched.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
      no_video_reason_ = std::string("SDL: ") + SDL_GetError();
      return;
    }
    // The display is looked for before SDL's video starts, whose probes would each complain.
    const char* driver_named = std::getenv("SDL_VIDEODRIVER");
    const bool named = driver_named != nullptr && *driver_named != '\0';
    std::optional<X11DisplayCheck> x11;  // held until SDL's video has started
    if (!named) x11.emplace();
    if (std::string unnamed = named ? "" : os::NoDisplayNamed(); !unnamed.empty()) {
      no_video_reason_ = std::move(unnamed);
    } else if (x11 && !x11->unanswered().empty()) {
      no_video_reason_ = x11->unanswered();
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      no_video_reason_ = std::string("SDL: ") + SDL_GetError();
    } else if (const std::string_view driver = SDL_GetCurrentVideoDriver();
               !named && (driver == "offscreen" || driver == "dummy")) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      no_video_reason_ = "no X or Wayland display to open";
    } else {
      video_ = true;
    }
    // Without a display the program takes its failure path at once, and needs no sound; without
    // a sound device the sound libraries would only complain.
    if (!video_) return;
    // Gamepads present now, and those plugged in later, come as events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      std::cerr << program << ": no gamepads (SDL: " << SDL_GetError() << ")\n";
    }
    if (!os::SoundDeviceFound()) {
      std::cerr << program << ": no sound device was found; the program runs silent\n";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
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

// How the run ended (hunt's quick end in a minute's first second, a record that ended the
// program), said on standard error and, for a player who started it from the desktop with no
// terminal to read, in a message window.
void SayAtEnd(const std::string& program, const std::string& words, bool video) {
  std::cerr << words << "\n";
  if (video) ShowMessageWindow(program, words, MessageKind::Information);
}

void WriteFigures(const LatencyFigures& latency, std::ostream& out) {
  out << "input to frame: " << latency.input.count << " inputs, mean "
      << (latency.input.count > 0
              ? static_cast<double>(latency.input.total_ns) / latency.input.count / 1e6
              : 0)
      << " ms, max " << static_cast<double>(latency.input.max_ns) / 1e6 << " ms, frame interval "
      << static_cast<double>(latency.frame_interval_ns) / 1e6 << " ms; " << latency.frames
      << " frames presented, "
      << (latency.frames > 0 ? static_cast<double>(latency.present_total_ns) / latency.frames / 1e6
                             : 0)
      << " ms each\n";
}

}  // namespace

RunResult RunInWindow(const WindowSettings& settings, const std::filesystem::path& dir,
                      const std::function<void(Machine&)>& program, std::optional<TimeOfDay> clock,
                      std::ostream* figures) {
  host::LineEndOutput console(std::cout);
  WatchX11(settings.program, [&console] { console.EndOpenLine(); });
  SdlSession sdl(settings.program);
  MachineConfig config;
  config.program_name = settings.program;
  config.dir = dir;
  config.start_time = clock.value_or(host::HostTimeOfDay());
  // SDL tells of no pointing device as such: where a window can be made, a pointer is there.
  config.mouse_present = sdl.video();
  config.console_out = &console;
  config.clear_ends_copied_line = true;
  RunResult result;
  LatencyFigures latency;
  bool opened = false;
  std::string transcript;
  bool record_ended = false;
  {
    WindowBackend backend(settings, sdl.video(), sdl.no_video_reason(), config.start_time);
    Machine machine(config, backend);
    result.exit_code = machine.Run(program);
    transcript = machine.console.Transcript();
    result.resized_scale = backend.ResizedScale();
    latency = backend.Latency();
    opened = backend.DisplayOpened();
    record_ended = backend.RecordEndedTheProgram();
  }
  console.EndOpenLine();
  if (record_ended) {
    const RecordRun& record = *settings.record;
    SayAtEnd(settings.program,
             settings.program + ": the record " + os::TextOf(record.file) +
                 (record.resume ? " ends the program, so there is nothing to resume: it was run "
                                  "through to the program's end"
                                : " ended the program"),
             sdl.video());
  }
  const std::string quick =
      host::QuickEndWords(settings.program, config.start_time, opened, result.exit_code);
  if (!quick.empty()) SayAtEnd(settings.program, quick, sdl.video());
  // Any other end but a normal one: a player who started it from the desktop sees why.
  const EndWords end = WordsForEnd(settings.program, result.exit_code, transcript);
  if (!end.line.empty()) std::cerr << end.line << "\n";
  if (!end.message.empty() && sdl.video()) {
    ShowMessageWindow(settings.program, end.message, MessageKind::Error);
  }
  if (figures != nullptr) WriteFigures(latency, *figures);
  return result;
}

}  // namespace pc::window

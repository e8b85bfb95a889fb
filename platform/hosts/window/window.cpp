#include "platform/hosts/window/window.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "platform/hosts/common/host_clock.h"
#include "platform/hosts/common/line_end_output.h"
#include "platform/hosts/common/quick_end.h"
#include "platform/hosts/window/window_title.h"
#include "platform/hosts/window/x11_errors.h"
#include "platform/os/desktop_launch.h"
#include "platform/os/message_box.h"
#include "platform/os/path_text.h"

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
    // Gamepads present now, and those plugged in later, come as events.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
      std::cerr << program << ": no gamepads (SDL: " << SDL_GetError() << ")\n";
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

// Words broken into lines of about `width` characters, for a message window that would otherwise
// be as wide as the whole text.
std::string Wrapped(const std::string& words, size_t width) {
  std::string out;
  size_t line = 0;
  for (size_t at = 0; at < words.size();) {
    size_t end = words.find(' ', at);
    if (end == std::string::npos) end = words.size();
    if (line > 0 && line + 1 + (end - at) > width) {
      out += '\n';
      line = 0;
    } else if (line > 0) {
      out += ' ';
      ++line;
    }
    out.append(words, at, end - at);
    line += end - at;
    at = end + 1;
  }
  return out;
}

// How the run ended (hunt's quick end in a minute's first second, a record that ended the
// program), said on standard error and, for a player who started it from the desktop with no
// terminal to read, in a message window.
void SayAtEnd(const std::string& program, const std::string& words, bool video) {
  std::cerr << words << "\n";
  if (!video || !os::StartedFromDesktop()) return;
  const std::string title = WindowTitle(program, {});
  if (os::ShowSystemMessageBox(title, words, false)) return;
  const os::BoxHelpersEndWithProgram helpers;
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), Wrapped(words, 60).c_str(),
                           nullptr);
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
  RunResult result;
  LatencyFigures latency;
  bool opened = false;
  bool record_ended = false;
  {
    WindowBackend backend(settings, sdl.video(), sdl.no_video_reason(), config.start_time);
    Machine machine(config, backend);
    result.exit_code = machine.Run(program);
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
  if (figures != nullptr) WriteFigures(latency, *figures);
  return result;
}

}  // namespace pc::window

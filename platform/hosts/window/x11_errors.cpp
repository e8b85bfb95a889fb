#include "platform/hosts/window/x11_errors.h"

#include <atomic>
#include <cstdio>
#include <utility>

#if WINDOW_X11
#include <X11/Xlib.h>
#include <unistd.h>
#endif

namespace pc::window {
namespace {

std::atomic<bool> window_gone = false;

#if WINDOW_X11
std::string& Program() {
  static std::string program;
  return program;
}

std::function<void()>& BeforeEnd() {
  static std::function<void()> before_end;
  return before_end;
}

// Returning lets the program go on, where Xlib's default handler would exit.
int OnError(Display*, XErrorEvent* error) {
  if (error->error_code == BadWindow || error->error_code == BadDrawable) window_gone = true;
  return 0;
}

int OnConnectionLost(Display*) {
  // SDL's threads may each find the connection gone: one says so and ends the process.
  static std::atomic<bool> said = false;
  if (said.exchange(true)) pause();
  std::fprintf(stderr, "%s: the connection to the display was lost; the program ends\n",
               Program().c_str());
  if (BeforeEnd()) BeforeEnd()();
  std::fflush(nullptr);
  _exit(kLostDisplayExitCode);
}
#endif

}  // namespace

void WatchX11(const std::string& program, std::function<void()> before_end) {
#if WINDOW_X11
  // Both values are stored before the handlers that read them are installed.
  Program() = program;
  BeforeEnd() = std::move(before_end);
  XSetErrorHandler(&OnError);
  XSetIOErrorHandler(&OnConnectionLost);
#else
  (void)program;
  (void)before_end;
#endif
}

bool X11WindowGone() {
  return window_gone;
}

}  // namespace pc::window

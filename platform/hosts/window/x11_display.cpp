#include "platform/hosts/window/x11_display.h"

#include <SDL_syswm.h>

#include <cstdlib>

#include "platform/support/escaped_word.h"

#if WINDOW_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace pc::window {

X11DisplayCheck::X11DisplayCheck() {
#if WINDOW_X11
  const char* named = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (named == nullptr || *named == '\0' || (wayland != nullptr && *wayland != '\0')) return;
  display_ = XOpenDisplay(nullptr);
  if (display_ == nullptr)
    unanswered_ = "DISPLAY names " + EscapedWord(named) + ", which does not answer";
#endif
}

X11DisplayCheck::~X11DisplayCheck() {
#if WINDOW_X11
  if (display_ != nullptr) XCloseDisplay(static_cast<Display*>(display_));
#endif
}

void SetX11IconName(SDL_Window* window, const std::string& name) {
#if WINDOW_X11
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  XSetIconName(display, xwindow, name.c_str());
  XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_ICON_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(name.data()),
                  static_cast<int>(name.size()));
  XFlush(display);
#else
  (void)window;
  (void)name;
#endif
}

}  // namespace pc::window

#include "platform/hosts/window/x11_display.h"

#include <SDL_syswm.h>

#if WINDOW_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace pc::window {

bool X11DisplayAnswers() {
#if WINDOW_X11
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  XCloseDisplay(display);
  return true;
#else
  return false;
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

// What the window asks of X itself, where X11 is: whether the display DISPLAY names answers, looked
// at before SDL's video starts so that an unreachable one is named as such; and the window's icon
// name, which SDL leaves unset. Where this build has no X11 (Windows), both do nothing.
#pragma once

#include <SDL.h>

#include <string>

namespace pc::window {

// Whether the X display DISPLAY names answers, where no Wayland display is named. The connection
// is held while this lives, until SDL's video has made its own: an X server that resets when its
// last client leaves (Xvfb's default) would otherwise still be resetting, and refuse SDL.
class X11DisplayCheck {
 public:
  X11DisplayCheck();
  ~X11DisplayCheck();
  X11DisplayCheck(const X11DisplayCheck&) = delete;
  X11DisplayCheck& operator=(const X11DisplayCheck&) = delete;

  // Why the display does not answer, in words for a message; empty when it does or none is named.
  const std::string& unanswered() const { return unanswered_; }

 private:
  void* display_ = nullptr;  // Xlib's Display, where X11 is
  std::string unanswered_;
};

// Sets WM_ICON_NAME and _NET_WM_ICON_NAME of an X window to `name` (ASCII); nothing elsewhere.
void SetX11IconName(SDL_Window* window, const std::string& name);

}  // namespace pc::window

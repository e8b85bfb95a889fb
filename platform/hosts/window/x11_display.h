// What the window asks of X itself, where X11 is: whether the display DISPLAY names answers, looked
// at before SDL's video starts so that an unreachable one is named as such; and the window's icon
// name, which SDL leaves unset. Where this build has no X11 (Windows), both do nothing.
#pragma once

#include <SDL.h>

#include <string>

namespace pc::window {

// When DISPLAY names an X display, and no Wayland display is named, that does not answer: why, in
// words for a message; else empty.
std::string X11DisplayUnanswered();

// Sets WM_ICON_NAME and _NET_WM_ICON_NAME of an X window to `name` (ASCII); nothing elsewhere.
void SetX11IconName(SDL_Window* window, const std::string& name);

}  // namespace pc::window

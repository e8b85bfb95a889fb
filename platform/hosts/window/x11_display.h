// What the window asks of X itself, where X11 is: whether the display DISPLAY names answers, looked
// at before SDL's video starts so that an unreachable one is named as such; and the window's icon
// name, which SDL leaves unset.
#pragma once

#include <SDL.h>

#include <string>

namespace pc::window {

// False when DISPLAY names a display that does not answer (or this build has no X11).
bool X11DisplayAnswers();

// Sets WM_ICON_NAME and _NET_WM_ICON_NAME of an X window to `name` (ASCII); nothing elsewhere.
void SetX11IconName(SDL_Window* window, const std::string& name);

}  // namespace pc::window
